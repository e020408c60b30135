/*
 * Stands in for the user: each dialog call is recorded and answered from a queue of expected
 * answers, in order. All the overrides go through take(), which compares the kind of dialog with
 * the front of the queue. A mismatch fails the test but doesn't stop it, and the caller gets a
 * cancel-like answer; answers left over at destruction fail it too.
 */
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace mz::test {

const char* kindName(ScriptedDialogs::Kind kind) {
    switch (kind) {
    case ScriptedDialogs::Kind::Message:
        return "message box";
    case ScriptedDialogs::Kind::Input:
        return "input box";
    case ScriptedDialogs::Kind::OpenFile:
        return "open dialog";
    case ScriptedDialogs::Kind::SaveFile:
        return "save dialog";
    case ScriptedDialogs::Kind::Colour:
        return "colour dialog";
    case ScriptedDialogs::Kind::SaveDiscardCancel:
        return "Save/Discard/Cancel question";
    case ScriptedDialogs::Kind::YesNo:
        return "yes/no question";
    }
    return "?";
}

ScriptedDialogs::~ScriptedDialogs() {
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty queue.
    EXPECT_TRUE(m_expected.empty()) << m_expected.size() << " queued dialog answer(s) were never asked for, the "
                                    << "first a " << kindName(m_expected.front().kind);
}

std::vector<ScriptedDialogs::Call> ScriptedDialogs::callsOf(Kind kind) const {
    std::vector<Call> found;
    for (const auto& call : m_calls) {
        if (call.kind == kind)
            found.push_back(call);
    }
    return found;
}

std::vector<QString> ScriptedDialogs::messages() const {
    std::vector<QString> texts;
    for (const auto& call : callsOf(Kind::Message))
        texts.push_back(call.text);
    return texts;
}

// The call is recorded before it is checked, so unexpected dialogs show up in the records as well.
// On a mismatch the queued answer stays: with a yes/no answer in front, a stray message box fails
// the test, and a later askYesNo still gets its answer.
std::optional<ScriptedDialogs::Answer> ScriptedDialogs::take(Kind kind, const Call& call) {
    m_calls.push_back(call);
    if (m_expected.empty() || m_expected.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kindName(kind) << " \"" << call.text.toStdString() << "\" (title \""
                      << call.title.toStdString() << "\"); expected "
                      << (m_expected.empty() ? "no dialog" : kindName(m_expected.front().kind));
        return std::nullopt;
    }
    // Copied out first, since pop_front() destroys the entry.
    Answer answer = m_expected.front().answer;
    m_expected.pop_front();
    return answer;
}

// A message box has to be queued like any other dialog, though its answer is dropped.
void ScriptedDialogs::message(const QString& text, const QString& title) {
    (void)take(Kind::Message, {Kind::Message, text, title, {}, {}, {}});
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString& defaultText) {
    // The default text goes into the field that saveFile uses for the proposed file name. std::get
    // throws if the answer queued for this kind isn't a QString.
    auto answer = take(Kind::Input, {Kind::Input, prompt, title, {}, defaultText, {}});
    return answer ? std::get<QString>(*answer) : QString();
}

QString ScriptedDialogs::openFile(const FilterList& filters, const QString& startFolder, const QString& title) {
    auto answer = take(Kind::OpenFile, {Kind::OpenFile, {}, title, startFolder, {}, filters});
    return answer ? std::get<QString>(*answer) : QString();
}

QString ScriptedDialogs::saveFile(const FilterList& filters, const QString& startFolder, const QString& startFile,
                                  const QString& title) {
    auto answer = take(Kind::SaveFile, {Kind::SaveFile, {}, title, startFolder, startFile, filters});
    return answer ? std::get<QString>(*answer) : QString();
}

std::optional<QColor> ScriptedDialogs::chooseColour(const QColor& initial) {
    // The initial colour is recorded as text, red for example as "#ff0000".
    auto answer = take(Kind::Colour, {Kind::Colour, initial.name(), {}, {}, {}, {}});
    // Two levels of optional: the outer is empty for an unexpected dialog, the inner when the
    // script has the user cancel. The caller sees std::nullopt for both.
    return answer ? std::get<std::optional<QColor>>(*answer) : std::nullopt;
}

SaveChoice ScriptedDialogs::askSaveDiscardCancel(const QString& text, const QString& title) {
    auto answer = take(Kind::SaveDiscardCancel, {Kind::SaveDiscardCancel, text, title, {}, {}, {}});
    // Cancel for an unexpected question, so that the code under test is told neither to save nor
    // to discard.
    return answer ? std::get<SaveChoice>(*answer) : SaveChoice::Cancel;
}

bool ScriptedDialogs::askYesNo(const QString& text, const QString& title) {
    auto answer = take(Kind::YesNo, {Kind::YesNo, text, title, {}, {}, {}});
    return answer ? std::get<bool>(*answer) : false;
}

} // namespace mz::test
