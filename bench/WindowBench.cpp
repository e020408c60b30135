// What the window does on every change or run, on structures of 1 000 to 31 768 rows: the lint pass,
// opening the preview and all of its menus, one edit of a row with everything it sets going, and the
// output box showing and scrolling the generated code in colour.
#include "bench/BenchStructures.h"
#include "bench/RatioReporter.h"

#include "core/StructureLint.h"
#include "editor/BehaviourPanel.h"
#include "editor/CodePageText.h"
#include "editor/Dialogs.h"
#include "editor/EditingMenu.h"
#include "editor/LintPanel.h"
#include "editor/MenuPreview.h"
#include "editor/ParallelLists.h"
#include "editor/PopupMenuService.h"
#include "editor/StructureEditor.h"
#include "editor/StructureModel.h"
#include "editor/TextClipboard.h"
#include "editor/UniformListView.h"
#include "shell/OutputPanel.h"
#include "shell/VbSyntaxHighlighter.h"
#include "workflows/GeneratorRuns.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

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

/// Opens every submenu of `menu`, and theirs; gives the number of items.
std::size_t openEverySubmenu(const mz::PopupMenu& menu) {
    std::size_t items = menu.items.size();
    for (const auto& item : menu.items)
        if (item.submenu)
            items += openEverySubmenu(*item.submenu);
    return items;
}

// Opening the preview: the structure checked and derived, and its top menu built.
void PreviewOpen(benchmark::State& state) {
    const auto structure = mz::bench::generatedStructure(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(mz::MenuPreview::of(structure));
}
BENCHMARK(PreviewOpen)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// The whole preview: opened, then every submenu of it opened once.
void BuildMenuPreview(benchmark::State& state) {
    const auto structure = mz::bench::generatedStructure(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto preview = mz::MenuPreview::of(structure);
        if (!preview)
            std::abort();
        benchmark::DoNotOptimize(openEverySubmenu(preview->menu));
    }
}
BENCHMARK(BuildMenuPreview)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

// The answers of the user in EditOneRow: "Change String" from the editing menu, then a new caption.
class ChangeStringUser final : public mz::Dialogs, public mz::PopupMenuService, public mz::TextClipboard {
public:
    QString caption;

    int track(const mz::PopupMenu&, QPoint, mz::TrackAlignment, QWidget*) override { return mz::kChangeStringId; }
    QString input(const QString&, const QString&, const QString&) override { return caption; }
    void message(const QString&, const QString&) override {}
    QString openFile(const mz::FilterList&, const QString&, const QString&) override { return {}; }
    QString saveFile(const mz::FilterList&, const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColour(const QColor&) override { return std::nullopt; }
    mz::SaveChoice askSaveDiscardCancel(const QString&, const QString&) override { return mz::SaveChoice::Cancel; }
    bool askYesNo(const QString&, const QString&) override { return false; }
    QString text() const override { return {}; }
    void setText(const QString&) override {}
};

// The lists, the lint panel and the editor of the main window over one structure, on the screen.
struct EditingWindow {
    explicit EditingWindow(mz::MenuStructure structure)
        : panel(
              model, user, [] { return -1; }, folder.path()) {
        model.replaceStructure(std::move(structure));
        for (int i = 0; i < 4; ++i) {
            auto view = std::make_unique<mz::UniformListView>();
            view->setModel(&model);
            view->setModelColumn(i);
            view->resize(300, 400);
            view->show();
            lists[static_cast<std::size_t>(i)] = view.get();
            views.push_back(std::move(view));
        }
        lint = std::make_unique<mz::LintPanel>(model);
        lint->show();
        mz::StructureEditorServices services;
        services.dialogs = &user;
        services.popupMenus = &user;
        services.clipboard = &user;
        editor = std::make_unique<mz::StructureEditor>(model, lists, panel, services);
        // The lint panel lays out its findings a batch at a time: the window is settled once it is done.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 3000)
            QApplication::processEvents();
    }

    mz::bench::BenchFolder folder{"mz-window-bench"};
    ChangeStringUser user;
    mz::StructureModel model;
    mz::BehaviourPanel panel;
    std::vector<std::unique_ptr<QListView>> views;
    std::array<QListView*, 4> lists{};
    std::unique_ptr<mz::LintPanel> lint;
    std::unique_ptr<mz::StructureEditor> editor;
};

// The first row from the middle of the structure on that stands at `level`.
int middleRowAt(const mz::MenuStructure& structure, double level) {
    for (int row = structure.rowCount() / 2; row < structure.rowCount(); ++row)
        if (mz::LevelOf(structure.row(row).indentedCaption) == level)
            return row;
    std::abort();
}

// A caption changed through the editing menu's "Change String", as one step of the history, then the
// lint and the lists brought up to date and drawn: the cost of one edit. The row stands in the middle
// of the structure at `level`: at level 2 its menu has the same few items at every size; the top-level
// menu of these structures grows with them (one item in eleven rows).
void editOneRowAt(benchmark::State& state, double level) {
    const int rows = static_cast<int>(state.range(0));
    EditingWindow window(mz::bench::generatedStructure(rows));
    const int row = middleRowAt(window.model.structure(), level);
    window.lists[0]->setCurrentIndex(window.model.index(row, 0));
    window.lists[0]->scrollTo(window.model.index(row, 0));
    const std::string original = window.model.structure().row(row).indentedCaption;
    int edit = 0;
    for (auto _ : state) {
        window.user.caption = QString::fromStdString(original + " " + std::to_string(++edit % 2));
        window.editor->openEditingMenu();
        QApplication::processEvents();
        for (QListView* list : window.lists)
            list->repaint();
    }
    if (window.model.structure().row(row).indentedCaption == original)
        state.SkipWithError("the caption did not change");
}

void EditOneRow(benchmark::State& state) {
    editOneRowAt(state, 2);
}
BENCHMARK(EditOneRow)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

void EditOneTopLevelRow(benchmark::State& state) {
    editOneRowAt(state, 0);
}
BENCHMARK(EditOneTopLevelRow)->Arg(1000)->Arg(4000)->Arg(31768)->Unit(benchmark::kMillisecond);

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
