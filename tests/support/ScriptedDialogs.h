#pragma once

#include "editor/Dialogs.h"

#include <deque>
#include <string>
#include <variant>
#include <vector>

namespace mz::test {

/// The dialogs of a test: every call must have been queued with its answer, in order; a call that was
/// not expected fails the test at once (and answers as Cancel would, so nothing waits for a person).
/// Every call is recorded for the test to look at.
class ScriptedDialogs final : public Dialogs {
public:
    enum class Kind { Message, Input, OpenFile, SaveFile, Colour, SaveDiscardCancel, YesNo };

    /// One call as the window made it.
    struct Call {
        Kind kind;
        QString text;  ///< message text, prompt or question
        QString title; ///< title of the box or dialog
        QString startFolder;
        QString startText; ///< default text of an input box, starting file of a save dialog
        FilterList filters;
    };

    ~ScriptedDialogs() override;

    void expectMessage() { m_expected.push_back({Kind::Message, {}}); }
    void expectInput(QString answer) { m_expected.push_back({Kind::Input, std::move(answer)}); }
    void expectOpenFile(QString path) { m_expected.push_back({Kind::OpenFile, std::move(path)}); }
    void expectSaveFile(QString path) { m_expected.push_back({Kind::SaveFile, std::move(path)}); }
    void expectColour(std::optional<QColor> colour) { m_expected.push_back({Kind::Colour, colour}); }
    void expectSaveDiscardCancel(SaveChoice choice) { m_expected.push_back({Kind::SaveDiscardCancel, choice}); }
    void expectYesNo(bool yes) { m_expected.push_back({Kind::YesNo, yes}); }

    /// True when every queued answer was used.
    bool allAnswered() const { return m_expected.empty(); }
    const std::vector<Call>& calls() const { return m_calls; }
    /// The calls of one kind, in order.
    std::vector<Call> callsOf(Kind kind) const;
    /// The texts of the messages shown, in order.
    std::vector<QString> messages() const;
    void clearCalls() { m_calls.clear(); }

    void message(const QString& text, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFile(const FilterList& filters, const QString& startFolder, const QString& title) override;
    QString saveFile(const FilterList& filters, const QString& startFolder, const QString& startFile,
                     const QString& title) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    SaveChoice askSaveDiscardCancel(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;

private:
    using Answer = std::variant<std::monostate, QString, std::optional<QColor>, SaveChoice, bool>;
    struct Expected {
        Kind kind;
        Answer answer;
    };
    /// The next answer when it is of this kind; fails the test otherwise.
    std::optional<Answer> take(Kind kind, const Call& call);

    std::deque<Expected> m_expected;
    std::vector<Call> m_calls;
};

const char* kindName(ScriptedDialogs::Kind kind);

} // namespace mz::test
