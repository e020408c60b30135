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

/// The work database "my.mdb" in the application folder: SQLite, with the tables SaveConstruct and
/// MenuColors (the colour favourites). Only the favourites use it: the generator runs keep their
/// records in memory for the length of the run, so the file is neither opened nor written by them,
/// and SaveConstruct stays as the file had it. Each command opens it, works and lets it go again; no
/// connection outlives a command.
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

    std::unique_ptr<SQLite::Database> m_db;
    std::filesystem::path m_path;
};

} // namespace mz
