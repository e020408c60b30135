#pragma once

#include "core/TextFile.h"

#include <array>
#include <string>
#include <vector>

namespace mz {

/// The files the generators write into the application folder.
inline constexpr const char* kMainCodeFile = "MenuMainCode.txt";
inline constexpr const char* kFormLoadCodeFile = "MenuFormLoadCode.txt";
inline constexpr const char* kGeneralSectionCodeFile = "MenuGeneralSectionCode.txt";
inline constexpr const char* kFormQueryUnloadCodeFile = "MenuFormQueryUnloadCode.txt";
inline constexpr const char* kPicturesCommentFile = "MenuPicturesComment.txt";
inline constexpr const char* kPrivateDeclaresFile = "MenuPrivateDeclares.txt";
inline constexpr const char* kPublicDeclaresFile = "MenuPublicDeclares.txt";
/// The carried-code files, written by the import and the replacement search, read by the generator.
inline constexpr const char* kVBMenuSuckedCodeFile = "MenuVBMenuSuckedCode.txt";
inline constexpr const char* kAPIMenuSuckedCodeFile = "MenuAPIMenuSuckedCode.txt";
/// The line of generated code after which its dispatch section begins: the replacement search takes
/// the lines after it into MenuAPIMenuSuckedCode.txt.
inline constexpr const char* kSelectCaseLine = "Select Case menusel";
/// The line that closes each carried procedure of MenuVBMenuSuckedCode.txt (19 asterisks): the
/// import writes it, the generator passes over it.
inline constexpr const char* kCarriedBlockEnd = "*******************";
/// The most bytes a reader takes from a carried-code file: what an import or a replacement wrote
/// from a form file, which holds at most its own limit.
inline constexpr ReadLimit kCarriedCodeReadLimit{256 * kMegabyte, "a carried-code file"};
/// The most bytes the viewer takes from a file of the output set.
inline constexpr ReadLimit kOutputFileReadLimit{256 * kMegabyte, "a generated file"};
/// Where a replacement sets aside the blocks of the earlier code that no new Case took.
inline constexpr const char* kOrphanedCodeFile = "MenuOrphanedCode.txt";

/// Captions of the third viewer button, which decide the file it shows.
inline constexpr const char* kGeneralSectionCaption = "General section of form";
inline constexpr const char* kFormQueryUnloadCaption = "Form_QueryUnload";

/// The file that viewer button `index` (0 to 3) shows, given the third button's caption; empty for
/// any other index.
std::string ShowOutputFileName(int index, const std::string& thirdButtonCaption);

/// The viewer buttons that a run enables: button i when the run wrote the file it shows.
std::array<bool, 4> enabledViewers(const std::vector<std::string>& writtenFiles, const std::string& thirdButtonCaption);

} // namespace mz
