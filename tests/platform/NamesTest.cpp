// The rules of names and paths, of wildcards and of command words: portable, and run by both builds.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/Shell.h"

using namespace keldrin;

// A "*.lmu" pattern must match all the way to the end of the name, so "Map0001.lmu.bak" fails
// while "a.b.lmu" and ".lmu" pass. Letter case is ignored, and "?" stands for exactly one
// character.
TEST(Names, WildcardsFollowWindowsRules) {
    EXPECT_TRUE(MatchesWildcard("MAP0001.LMU", "*.lmu"));
    EXPECT_TRUE(MatchesWildcard(".lmu", "*.lmu"));
    EXPECT_FALSE(MatchesWildcard("Map0001.lmu.bak", "*.lmu"));
    EXPECT_TRUE(MatchesWildcard("a.b.lmu", "*.lmu"));
    EXPECT_TRUE(MatchesWildcard("anything", "*"));
    EXPECT_TRUE(MatchesWildcard("ab", "a?"));
    EXPECT_FALSE(MatchesWildcard("a", "a?"));
    // Forty stars against 5000 letters with no "b" to end on: a matcher that tried every split of
    // the stars would never finish, so this bounds its cost.
    EXPECT_FALSE(MatchesWildcard(std::string(5000, 'a'), std::string(40, '*') + "b")); // no blow-up
}

TEST(Names, PathPartsTakeThisBuildsSeparators) {
    // Built from PathDelim, so the same expectations hold on both builds.
    const std::string d(1, PathDelim);
    EXPECT_EQ(ExtractFileName("a" + d + "b" + d + "RPG_RT.ini"), "RPG_RT.ini");
    // The path keeps its trailing separator, so path plus name gives the whole string back.
    EXPECT_EQ(ExtractFilePath("a" + d + "b" + d + "RPG_RT.ini"), "a" + d + "b" + d);
    EXPECT_EQ(ExtractFileName("RPG_RT.ini"), "RPG_RT.ini");
    EXPECT_EQ(ExtractFilePath("RPG_RT.ini"), "");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a" + d + "b" + d), "a" + d + "b");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("a" + d + d), "a" + d) << "one separator, never more";
    EXPECT_EQ(ExcludeTrailingPathDelimiter(d), d) << "the root stays the root";
    EXPECT_EQ(IncludeTrailingPathDelimiter("a"), "a" + d);
    EXPECT_EQ(IncludeTrailingPathDelimiter("a" + d), "a" + d);
#ifdef _WIN32
    // Windows takes both separators, and a drive's root keeps its own.
    EXPECT_EQ(ExtractFileName("C:/Games\\Hero/RPG_RT.ini"), "RPG_RT.ini");
    // "Hero" has no separator after it, so it counts as the name, and the path ends at the last
    // separator of either kind.
    EXPECT_EQ(ExtractFilePath("C:\\Games/Hero"), "C:\\Games/");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\"), "C:\\");
    EXPECT_EQ(ExcludeTrailingPathDelimiter("C:\\Games/"), "C:\\Games");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:/Games/"), "C:/Games/");
#endif
}

// Each case gives whether the name is good and, if not, whether its problem is a forbidden
// character rather than a reserved or badly ended name. An empty name counts as a forbidden
// character. Device names are refused in any case, with an extension, with a trailing blank or
// with a superscript digit, while COM10, CONSOLE and LPT0 pass.
TEST(Names, WindowsRulesForOneName) {
    const struct {
        const char* Name;
        bool Good;
        bool ForbiddenCharacter;
    } cases[] = {
        {"Hero", true, false},      {"My Game 2", true, false}, {"ゲーム", true, false},
        {".hidden", true, false},   {"", false, true},          {".", false, false},
        {"..", false, false},       {"a/b", false, true},       {"a\\b", false, true},
        {"a:b", false, true},       {"what?", false, true},     {"x*", false, true},
        {"\"q\"", false, true},     {"a<b>", false, true},      {"a|b", false, true},
        {"tab\tname", false, true}, {"dot.", false, false},     {"blank ", false, false},
        {"CON", false, false},      {"con.txt", false, false},  {"NUL ", false, false},
        {"Com1", false, false},     {"LPT9.lmu", false, false}, {"COM\u00B9", false, false},
        {"COM10", true, false},     {"CONSOLE", true, false},   {"LPT0", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty result means the name is good. A present one carries the kind of problem and a
        // non-empty text for the user.
        const auto problem = FileNameProblem(c.Name);
        EXPECT_EQ(!problem, c.Good);
        if (problem) {
            EXPECT_EQ(problem->ForbiddenCharacter, c.ForbiddenCharacter);
            EXPECT_FALSE(problem->Text.empty());
        }
    }
}

// Words split as a POSIX shell quotes them, but $, backticks, $(...) and * stay literal. A
// backslash outside quotes keeps the next character ("a\b" gives "ab"). Inside double quotes a
// backslash only escapes characters such as " and $, so "\q" stays "\q". Quoted pieces that touch
// join into one word ('it''s' gives "its"), and empty quotes give an empty word. Empty text gives
// no words, while an unclosed quote gives no answer at all.
TEST(Names, CommandWordsFollowTheShellsQuotingAndExpandNothing) {
    using TWords = std::vector<std::string>;
    const struct {
        const char* Text;
        std::optional<TWords> Words;
    } cases[] = {
        {"easyrpg-player", TWords{"easyrpg-player"}},
        {"  easyrpg-player   --encoding 932 ", TWords{"easyrpg-player", "--encoding", "932"}},
        {"flatpak run org.easyrpg.player", TWords{"flatpak", "run", "org.easyrpg.player"}},
        {"'/opt/My Player/player' --x", TWords{"/opt/My Player/player", "--x"}},
        {"\"/opt/My Player/p\" \"a \\\" b\"", TWords{"/opt/My Player/p", "a \" b"}},
        {"My\\ Player a\\b", TWords{"My Player", "ab"}},
        {"p $HOME `id` $(id) *", TWords{"p", "$HOME", "`id`", "$(id)", "*"}},
        {"p '' \"\"", TWords{"p", "", ""}},
        {"p 'it''s'", TWords{"p", "its"}},
        {"p \"$x \\$y \\q\"", TWords{"p", "$x $y \\q"}},
        {"", TWords{}},
        {"p 'open", std::nullopt},
        {"p \"open", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(SplitCommandWords(c.Text), c.Words);
    }
}
