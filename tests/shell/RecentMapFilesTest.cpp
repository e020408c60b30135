/*
 * Checks the list of recently used map files, both held in memory and stored in an INI file. The
 * list is given a function that opens its settings; an empty function keeps it in memory, and the
 * ordering cases run both ways with the same results expected. Lists that open the same file share
 * their entries, which the second test shows with two of them side by side.
 */
#include "shell/RecentMapFiles.h"
#include "tests/support/TempFolder.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace mz::test {
namespace {

class RecentMapFilesTest : public ::testing::Test {
protected:
    // Gives a function and not an open QSettings, so each use can open the file afresh and see
    // what others wrote. The path is captured by value, as the function outlives the argument.
    RecentMapFiles::OpenSettings settingsIn(const std::filesystem::path& file) {
        return
            [file] { return std::make_unique<QSettings>(QString::fromStdString(file.string()), QSettings::IniFormat); };
    }
    // Joins the name without tidying it, so "sub/../a.map" reaches the list as written and the
    // list itself must see that it is a.map.
    QString path(const std::string& name) { return QString::fromStdString((m_folder / name).string()); }
    QStringList paths(std::initializer_list<const char*> names) {
        QStringList list;
        for (const char* name : names)
            list.push_back(path(name));
        return list;
    }

    TempFolder m_folder;
};

TEST_F(RecentMapFilesTest, TheLastFilesComeFirstOnceEachAndNoMoreThanEight) {
    const struct {
        const char* name;
        std::vector<std::string> added;
        QStringList expected;
    } cases[] = {
        {"most recent first", {"a.map", "b.map", "c.map"}, paths({"c.map", "b.map", "a.map"})},
        {"a file again goes to the top", {"a.map", "b.map", "a.map"}, paths({"a.map", "b.map"})},
        {"the same file by another way", {"a.map", "b.map", "sub/../a.map", "./b.map"}, paths({"b.map", "a.map"})},
        {"the ninth goes",
         {"1.map", "2.map", "3.map", "4.map", "5.map", "6.map", "7.map", "8.map", "9.map"},
         paths({"9.map", "8.map", "7.map", "6.map", "5.map", "4.map", "3.map", "2.map"})},
        {"letter case makes another file", {"a.map", "A.map"}, paths({"A.map", "a.map"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(stored ? "in settings" : "in memory");
            // A new folder for each round, or the stored list of one case would carry over into
            // the next.
            const TempFolder settings;
            RecentMapFiles recent(stored ? settingsIn(settings / "menuzindle.ini") : RecentMapFiles::OpenSettings{});
            for (const std::string& name : c.added)
                recent.add(path(name));
            EXPECT_EQ(recent.paths(), c.expected);
        }
    }
}

TEST_F(RecentMapFilesTest, TheListLivesInTheSettingsWhichEveryWindowSharesAndTidies) {
    const auto file = m_folder / "menuzindle.ini";
    RecentMapFiles first(settingsIn(file));
    RecentMapFiles second(settingsIn(file));
    first.add(path("a.map"));
    second.add(path("b.map"));
    // The first list added only a.map and still finds b.map on top, so it has to read the settings
    // again and not answer from a copy of its own.
    EXPECT_EQ(first.paths(), paths({"b.map", "a.map"})) << "one window's file is in the other's list";
    first.remove(path("b.map"));
    EXPECT_EQ(RecentMapFiles(settingsIn(file)).paths(), paths({"a.map"})) << "kept for the next start";

    // A list edited by hand: blanks, duplicates and a relative path; the program keeps what it can use.
    {
        // The inner scope matters: QSettings writes its changes at the latest when destroyed,
        // which must come before the list reads the file.
        QSettings edited(QString::fromStdString(file.string()), QSettings::IniFormat);
        edited.setValue(RecentMapFiles::kSettingsKey, QStringList{"", path("c.map"), "  ", path("c.map"), "d.map"});
    }
    // Five entries become two, in their old order: the empty and the blank one go, the second
    // c.map goes, and d.map is given its normalised path.
    EXPECT_EQ(first.paths(), (QStringList{path("c.map"), RecentMapFiles::normalised("d.map")}));
}

} // namespace
} // namespace mz::test
