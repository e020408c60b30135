#pragma once

#include "core/CodePage.h"
#include "formimport/FormFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mz {

/// A Sub procedure of a form's code.
struct SubProcedure {
    std::string name;           ///< as its head writes it
    std::size_t headLine = 0;   ///< 0-based line of the head
    std::size_t endLine = 0;    ///< the line that ends its body: its "End Sub", or where the body was cut
    bool closed = false;        ///< false when no "End Sub" came before the next head or the file's end
    bool hasParameters = false; ///< anything inside the parentheses (a control array's Index)
};

/// The Sub procedures of a form, found in one pass over its lines as VB6 finds them: a head is
/// written with Private, Public, Friend or no keyword, optionally Static, then "Sub" and the name,
/// blanks allowed before and inside an empty "( )", a trailing comment allowed. A body ends where
/// VB6 ends it, at the first line that vbtext::isEndSubLine takes (leading blanks, trailing blanks
/// or a comment allowed); a body without one is cut before the next procedure head of any kind
/// (Sub, Function, Property) or at the end of the file.
class ClickProcedureIndex {
public:
    /// The names are text of the code page: in a double-byte page a trail byte that looks like a
    /// letter is not folded, so two names that differ in a double-byte character stay apart.
    static ClickProcedureIndex of(const FormFile& form, const CodePage& codePage = CodePage::windows1252());

    /// The first procedure with that name, compared without regard to the case of ASCII letters.
    const SubProcedure* find(std::string_view name) const;

    const std::vector<SubProcedure>& procedures() const { return m_procedures; }

private:
    const CodePage* m_codePage = &CodePage::windows1252();
    std::vector<SubProcedure> m_procedures;
    std::unordered_map<std::string, std::size_t> m_firstByFoldedName;
};

/// The head of a Sub procedure when the line is one: its name and whether it takes parameters.
struct SubHead {
    std::string name;
    bool hasParameters = false;
};
std::optional<SubHead> parseSubHead(std::string_view line);

} // namespace mz
