#include "RunBox.h"

#include "DetailsText.h"
#include "RunReport.h"

namespace {

std::string Named(const std::string& text, const std::string& file)
{
    return file.empty() ? text : GraphFileLine(file) + "\r" + text;
}

} // namespace

std::string GraphFileLine(const std::string& file)
{
    return "A gráf fájlja: " + file;
}

TRunBox WalkBox(const TLoadDetails& load, const TWalk& walk, std::uint32_t length, const TSpanningForest& forest,
                std::int64_t elapsedMs, const std::string& separator, const std::string& file)
{
    const std::string seconds = SecondsText(elapsedMs, separator);
    TRunBox box;
    box.Kind = walk.Stop == WalkStop::None ? RunBoxKind::Report : RunBoxKind::StuckWalk;
    box.Text = Named(walk.Stop == WalkStop::None ? ReportText(length, seconds) : StuckWalkText(walk, seconds), file);
    box.Details = RunDetailsText(load, walk, length, forest, separator);
    return box;
}

TRunBox LoadErrorBox(const GraphError& error, const TLoadDetails& load, const std::string& file)
{
    return {RunBoxKind::LoadError, Named(error.what(), file), JoinDetailLines(LoadDetailLines(load))};
}
