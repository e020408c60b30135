#pragma once

#include "core/Result.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

namespace mz {

/// The file name of the work database in the application folder.
inline constexpr const char* kWorkDatabaseFileName = "my.mdb";

/// A named colour combination of the behaviour panel. Name is code-page text, compared exactly.
struct ColourFavourite {
    std::string Name;
    std::int32_t TextColor = 0;
    std::int32_t BackGroundColor = 0;

    bool operator==(const ColourFavourite&) const = default;
};

enum class FavouriteSaved { Updated, Added };

/// One row of the work table SaveConstruct: a derived record with its flags as the generated code
/// writes them ("MFT_STRING Or MFT_RADIOCHECK") and its picture flag as its map file holds it. Texts
/// are code-page text.
struct WorkTableRow {
    int ControlIndex = 0;
    std::string Container;
    double Level = 0;
    std::string Caption;
    std::string ItemType;
    std::string ItemState;
    std::string Checked;
    std::string CheckedVarIndex;
    std::string Picture;
    int Place = 0;
    int MenuNum = 0;
    std::string MenuName;
    int ItemMagicNum = 0;
    int ItemSubMenu = 0;
    std::string CompletePath;

    bool operator==(const WorkTableRow&) const = default;
};

/// The work database "my.mdb" in the application folder: SQLite, with the tables SaveConstruct (the
/// records of the last generator run) and MenuColors (the colour favourites). Each command opens it,
/// works and lets it go again, as the program always did; no connection outlives a command.
class WorkDatabase {
public:
    /// Opens the database in appFolder, creating the file and both tables when missing. A file of
    /// that name that is not a SQLite database (a Jet file from Windows, say) is never written to:
    /// the result is then an ErrorCode::NotADatabase error saying so. A locked or read-only file,
    /// or a folder that cannot be written, gives an ErrorCode::Database error naming the file.
    static Result<WorkDatabase> open(const std::filesystem::path& appFolder);

    WorkDatabase(WorkDatabase&& other) noexcept;
    WorkDatabase& operator=(WorkDatabase&& other) noexcept;
    ~WorkDatabase();

    /// Empties SaveConstruct and fills it with the rows, in one transaction: after a failure the
    /// table holds what it held before.
    Status replaceConstructRecords(const std::vector<WorkTableRow>& rows);
    /// The same within a transaction that is left open, which also marks the database with token (a
    /// number other than 0 that names one set write of files): nobody sees the change until
    /// commitStaged(), and the object's end without it rolls the change back. After a failure nothing
    /// is staged.
    Status stageConstructRecords(const std::vector<WorkTableRow>& rows, std::uint32_t token);
    /// Commits what stageConstructRecords staged.
    Status commitStaged();
    /// The token of the last staged records that were committed; 0 when there were none.
    Result<std::uint32_t> committedToken();
    /// The rows of SaveConstruct in the order they were added.
    Result<std::vector<WorkTableRow>> constructRecords();

    /// Every favourite in the order in which they were added.
    Result<std::vector<ColourFavourite>> favourites();
    /// The first favourite with exactly this name.
    Result<std::optional<ColourFavourite>> findFavourite(const std::string& name);
    /// Updates the colours of the first favourite with this name, or adds a new favourite.
    Result<FavouriteSaved> saveFavourite(const ColourFavourite& favourite);
    /// Removes the first favourite with exactly this name; true when one was removed.
    Result<bool> deleteFavourite(const std::string& name);

    const std::filesystem::path& path() const { return m_path; }

private:
    WorkDatabase(std::unique_ptr<SQLite::Database> db, std::filesystem::path path);
    Error failure(const std::string& what, const std::exception& e) const;
    void insertConstructRecords(const std::vector<WorkTableRow>& rows);
    void rollBackStaged() noexcept;

    std::unique_ptr<SQLite::Database> m_db;
    std::filesystem::path m_path;
    bool m_staged = false;
};

} // namespace mz
