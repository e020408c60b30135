// What the window does on every change or run, on structures of 1 000 to 31 768 rows: the lint pass,
// the preview's menu, and the output box showing and scrolling the generated code in colour.
#include "bench/BenchStructures.h"
#include "bench/RatioReporter.h"

#include "core/StructureLint.h"
#include "editor/CodePageText.h"
#include "editor/MenuPreview.h"
#include "shell/OutputPanel.h"
#include "shell/VbSyntaxHighlighter.h"
#include "workflows/GeneratorRuns.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

namespace fs = std::filesystem;

/// The text of MenuMainCode.txt for a generated structure of `rows` rows, made once per size.
const std::string& generatedCode(int rows) {
    static std::map<int, std::string> texts;
    if (auto found = texts.find(rows); found != texts.end())
        return found->second;
    const mz::bench::BenchFolder app("mz-window-bench");
    mz::CheckVarCounter counter;
    mz::GeneratorContext context{app.path(), &counter, {}};
    auto outcome =
        mz::GeneratePopupMenuCode(mz::bench::generatedStructure(rows), mz::CodeMode::NormalCode, {}, context);
    if (!outcome)
        std::abort();
    return texts[rows] = outcome->mainText;
}

void LintStructure(benchmark::State& state) {
    const auto structure = mz::bench::generatedStructure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(mz::lintStructure(structure));
}
BENCHMARK(LintStructure)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

void BuildMenuPreview(benchmark::State& state) {
    const auto structure = mz::bench::generatedStructure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(mz::MenuPreview::of(structure));
}
BENCHMARK(BuildMenuPreview)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// The output box as "Generate Code" fills it, drawn once: text in, the lines in view coloured.
void ShowGeneratedCode(benchmark::State& state) {
    const std::string& code = generatedCode(static_cast<int>(state.range(0)));
    mz::OutputPanel panel({}, nullptr);
    panel.resize(1000, 300);
    panel.show();
    for (auto _ : state) {
        panel.showText(code);
        panel.repaint();
    }
}
BENCHMARK(ShowGeneratedCode)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// The same box without colours, as it was before, through the same conversion: what the colours
// must not make slower.
void ShowGeneratedCodeUncoloured(benchmark::State& state) {
    const std::string& code = generatedCode(static_cast<int>(state.range(0)));
    QPlainTextEdit box;
    box.setReadOnly(true);
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(1000, 300);
    box.show();
    for (auto _ : state) {
        box.setPlainText(mz::fromCodePage(code).replace("\r\n", "\n"));
        box.repaint();
    }
}
BENCHMARK(ShowGeneratedCodeUncoloured)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// Colouring every line at once, as a highlighter of the whole document does: the road not taken.
class WholeDocumentHighlighter final : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        for (const auto& span : mz::VbSyntaxHighlighter::spansOf(text))
            setFormat(span.start, span.length, mz::VbSyntaxHighlighter::formatOf(span.kind));
    }
};

void HighlightWholeDocument(benchmark::State& state) {
    const QString text = mz::fromCodePage(generatedCode(static_cast<int>(state.range(0)))).replace("\r\n", "\n");
    QPlainTextEdit box;
    box.setLineWrapMode(QPlainTextEdit::NoWrap);
    box.resize(1000, 300);
    box.show();
    box.setPlainText(text);
    for (auto _ : state) {
        WholeDocumentHighlighter highlighter(box.document());
        highlighter.rehighlight();
        box.repaint();
        state.PauseTiming();
        highlighter.setDocument(nullptr);
        state.ResumeTiming();
    }
}
BENCHMARK(HighlightWholeDocument)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// A jump to a new place in the code and the repaint there: what every scroll of the box costs.
void ScrollOutputBox(benchmark::State& state) {
    const std::string& code = generatedCode(static_cast<int>(state.range(0)));
    mz::OutputPanel panel({}, nullptr);
    panel.resize(1000, 300);
    panel.show();
    panel.showText(code);
    QScrollBar* bar = panel.textBox().verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        // Places spread over the whole text, each new to the box.
        step = (step + 7919) % 10007;
        bar->setValue(static_cast<int>(static_cast<long long>(bar->maximum()) * step / 10007));
        panel.repaint();
    }
}
BENCHMARK(ScrollOutputBox)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return mz::bench::runWithRatios(argc, argv);
}
