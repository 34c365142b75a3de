#include "GrevanPrint.h"

#include "GrevanBoxes.h"
#include "RunReport.h"
#include "RunWindow.h"
#include "SpanningForest.h"

#include <memory>

// An error's message is printed with the full stop its box adds.
std::string PrintedBox(const TRunBox& box)
{
    std::string text = box.Kind == RunBoxKind::LoadError ? box.Text + "." : box.Text;
    for (char& c : text) {
        if (c == '\r')
            c = '\n';
    }
    return RunBoxTitle(box.Kind) + "\n" + text + "\n\n" + box.Details + "\n";
}

// Timed with MonotonicMilliseconds, as the window times its run; the box
// names `file`, and a walk's details end with the lesson.
TRunBox RunOnFile(const std::string& file)
{
    // A fresh record for each file, all zero, as the program starts with:
    // the loader leaves row and column 0 as it finds them.
    const auto graph = std::make_unique<TGraph>();
    TLoadDetails details;
    const std::int64_t start = MonotonicMilliseconds();
    try {
        LoadGraphForRun(*graph, GraphFile(file.c_str()), details);
    } catch (const GraphError& error) {
        FinishLoadDetails(*graph, details);
        return LoadErrorBox(error, details, file);
    }
    const TWalk walk = GreedyWalk(*graph);
    const std::int64_t elapsed = MonotonicMilliseconds() - start;
    FinishLoadDetails(*graph, details);
    const TSpanningForest forest = PrimSpanningForest(*graph);
    TRunBox box = WalkBox(details, walk, WalkLength, forest, elapsed, DecimalSeparator, file);
    // The lesson the box adds to its details once it is shown.
    box.Details = JoinedDetails(box.Details, LessonDetails(*graph, details, walk, DecimalSeparator));
    return box;
}

// The QCoreApplication gives the error box's title, the program's name.
int PrintRuns(const std::vector<std::string>& files, std::FILE* out)
{
    DecimalSeparator = ReadDecimalSeparator();
    int code = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TRunBox box = RunOnFile(files[i]);
        code = box.Kind == RunBoxKind::Report ? code : 1;
        // Appended rather than a literal + temporary, which GCC 12 flags with a false -Wrestrict at -O3.
        std::string printed = i == 0 ? std::string() : std::string("\n");
        printed += PrintedBox(box);
        std::fwrite(printed.data(), 1, printed.size(), out);
    }
    // Output that did not reach its file (a full disk, a closed pipe) is a
    // failed run, not a graded one.
    if (std::fflush(out) != 0 || std::ferror(out)) {
        std::fputs("grevan: the output could not be written\n", stderr);
        return 1;
    }
    return code;
}
