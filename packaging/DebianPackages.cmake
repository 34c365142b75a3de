# CPack: one Debian package per program, each made from its install component
# (add_desktop_program): `cpack -G DEB` in the build folder writes
# kalvo_<version>_<arch>.deb and grevan_<version>_<arch>.deb. Their library
# dependencies come from dpkg-shlibdeps; the fonts the programs choose and
# Qt's translations are added by hand, since no library links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvo-grevan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-user-dirs sets up the documents folder that a menu start works in
# (without it, the home folder). Qt's Wayland platform lets the programs run
# on a Wayland desktop without X; where X (Xwayland) is there they use it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs, qt6-wayland")

if(BUILD_KALVO)
  list(APPEND CPACK_COMPONENTS_ALL kalvo)
  set(CPACK_DEBIAN_KALVO_PACKAGE_NAME kalvo)
  # URW P052 is the serif of the windows, Liberation Sans the default UI font.
  # Qt's own texts (file dialog, message box buttons) in Hungarian.
  set(CPACK_DEBIAN_KALVO_PACKAGE_DEPENDS "fonts-urw-base35, fonts-liberation2, qt6-translations-l10n")
  set(CPACK_DEBIAN_KALVO_DESCRIPTION
"inversion numbers of permutations (teaching program)
Kalvo is a small teaching program with a Hungarian user interface. For every
order N from 1 to 10 it counts how many of the N! permutations have k
inversions, and shows N, N!, the total and the average number of inversions
and the largest inversion number, one row per order. A second window shows
the whole distributions, and each order's distribution is written to two text
files in the working folder.
.
Started from the menu, Kalvo works in the folder Kalvo of the user's
documents folder.")
endif()

if(BUILD_GREVAN)
  list(APPEND CPACK_COMPONENTS_ALL grevan)
  set(CPACK_DEBIAN_GREVAN_PACKAGE_NAME grevan)
  set(CPACK_DEBIAN_GREVAN_PACKAGE_DEPENDS "qt6-translations-l10n")
  set(CPACK_DEBIAN_GREVAN_DESCRIPTION
"greedy walk on a weighted graph (teaching program)
Grevan is a small teaching program. It loads a weighted graph of 1000 vertices
from the file gm1000.08, walks it greedily from vertex 0 for 999 steps along
the lightest remaining edge, and reports the total weight walked and the run
time in one message.
.
Started from the menu, Grevan works in the folder Grevan of the user's
documents folder, where it finds a default graph on its first start; a graph
put there in its place is kept.")
endif()

include(CPack)
