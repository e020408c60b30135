#pragma once

#include "core/CodePage.h"

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mz {

class StructureModel;

/// How find compares texts of a code page: letters folded to one case (every letter a single byte of
/// the page holds; in a double-byte page the ASCII letters, since a trail byte can look like one), in
/// captions the accelerator marks taken out ("&&" stands for one "&"). Texts stay code-page bytes, so
/// comparing them costs no conversion.
class FindFolding {
public:
    explicit FindFolding(const CodePage& codePage);

    /// A caption (without its indent) as find compares it.
    std::string caption(std::string_view caption) const;
    /// A typed text, code-page bytes, as find compares it; its "&" are its own.
    std::string text(std::string_view text) const;
    /// True when the folded caption holds the folded text starting at one of its characters (never in
    /// the middle of a double-byte character).
    bool holds(std::string_view foldedCaption, std::string_view foldedText) const;

private:
    template <class Keep>
    std::string folded(std::string_view bytes, Keep keep) const;

    const CodePage& m_codePage;
    std::array<char, 256> m_fold{};
};

/// The match to go to among the matching rows (in order): the first at or after `from` going
/// forward, the last at or before it going back, wrapping round at the ends; -1 when there is none.
int matchFrom(const std::vector<int>& matches, int from, bool forward);

/// Finds the rows of the structure whose caption holds a text, as FindFolding compares them in the
/// structure's code page. The folded captions are made on the first search and kept until the rows
/// or the code page change; a text that goes on from the last one searched looks only among the last
/// one's matches.
class CaptionFinder final : public QObject {
    Q_OBJECT
public:
    explicit CaptionFinder(const StructureModel& model, QObject* parent = nullptr);

    /// The rows whose caption holds the text, in row order; none for an empty text or one the code
    /// page cannot hold.
    const std::vector<int>& matchesOf(const QString& text);
    /// Folds the captions now, unless they are folded already, so that the first search is quick.
    void prepare();

private:
    void forget();
    void foldCaptions();
    const FindFolding& folding();

    const StructureModel& m_model;
    std::optional<FindFolding> m_folding; // for the code page it was made for
    const CodePage* m_foldingPage = nullptr;
    std::vector<std::string> m_folded;
    bool m_foldedValid = false;
    std::string m_lastText; // folded
    std::vector<int> m_lastMatches;
};

} // namespace mz
