# Sourced by the tests that answer a program's last box on X and then wait
# for the program to end by itself (grevan_on_x.sh, scripts/windows-wine-test.sh).

# ends_within PID SECONDS: waits up to SECONDS, in steps of a tenth of a
# second, for the process PID to end; false when it still runs then.
ends_within() {
  local pid=$1 step
  for ((step = 0; step < $2 * 10; ++step)); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  ! kill -0 "$pid" 2>/dev/null
}
