/*
 * Tests MakeRelease end to end on a copy of a fixture game and its run-time package folder,
 * checking what each target (the Windows zip, the easyrpg folder and the web folder) ships or
 * leaves out, the manifests and the full-package flag. Further tests cover byte-identical reruns,
 * refusal to replace an earlier release, and removal of everything written when a run fails, is
 * killed or fills the disk. The rest pin down WebIndexKey, WebIndexJson and TSha256 directly.
 * Every test builds its own TFixture in a fresh temporary folder, so no test depends on another's
 * output.
 */
#include "game/Release.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <random>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include "platform/CodePage.h"
#include "platform/FileSystem.h"
#include "platform/FolderArchive.h"
#include "platform/Sha256.h"
#include "game/GameData.h"
#include "project/ProjectInfos.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// Root of the fixture games, under the folder the build names in KELDRIN_FIXTURES.
const std::string Games = std::string(KELDRIN_FIXTURES) + "/games";

// Game2000 made whole apart from one file kept only in the run-time package, with what makers leave
// beside a game: a save, backups, the editor's project file, an unused picture, a name in code page 932,
// ExFont and a DLL.
struct TFixture {
    // Owns the temporary folder; Game, Package and Out all lie inside it.
    TTempDir Dir;
    std::string Game, Package, Out;

    // The check runs with the same check options MakeRelease gets, so every file it reports as
    // Missing is then written into the game. That leaves the package as the only source for the
    // rest.
    TFixture() {
        Game = Dir / "Hero Quest";
        Package = Dir / "rtp";
        Out = Dir / "out";
        std::filesystem::copy(Games + "/Game2000", Game, std::filesystem::copy_options::recursive);
        std::filesystem::copy(Games + "/rtp2000", Package, std::filesystem::copy_options::recursive);
        const TProjectInfos project(Game);
        const TGameCheck check = CheckGame(project, Options().Check);
        for (const TNamedFile& file : check.Files)
            if (file.Found.How == TResolution::Missing) {
                // The asset folder may be absent from the copied game, so it is made before the
                // file is written.
                MakeDirs(Game + "/" + std::string(AssetFolder(file.Kind)));
                // The disk name is the check's code page 1252 name converted to UTF-8, plus the
                // first extension of its kind. The content names the file, so each made file
                // differs from the others.
                WriteFile(Game + "/" + std::string(AssetFolder(file.Kind)) + "/" +
                              Cp1252().ToUtf8(file.Name) + std::string(AssetExtensions(file.Kind).front()),
                          "made " + file.Shown);
            }
        // Each of these extras is asserted below as shipped or left out.
        WriteFile(Game + "/Save01.lsd", "save");
        WriteFile(Game + "/RPG_RT.ldb.bak", "old");
        WriteFile(Game + "/Hero Quest.r3proj", "editor");
        WriteFile(Game + "/ExFont.png", "exfont");
        WriteFile(Game + "/harmony.dll", "dll");
        WriteFile(Game + "/notes.txt", "notes");
        // The name is kept as raw bytes, not UTF-8, so only a release reading names in 932 can
        // match and convert it.
        WriteFile(Game + "/Picture/\x8a\x47.png", "cp932 name"); // 絵 in code page 932
        WriteFile(Game + "/CharSet/Thumbs.db", "thumbs");
    }

    // Targets is a bit mask, and the default ReleaseAll makes all three targets. The package
    // lookup ignores its bool argument and always returns the one fixture package with the switch
    // "--rtp". Package is copied into the lambda, so the options never refer back to the fixture.
    TReleaseOptions Options(unsigned targets = ReleaseAll) const {
        TReleaseOptions options;
        const std::string package = Package;
        options.Check.Packages = [package](bool) {
            return std::vector<TRuntimePackageFolder>{{package, "--rtp"}};
        };
        options.Targets = targets;
        options.Output = Out;
        return options;
    }
};

// Collects the entry names in archive order, and the callback returns true to keep reading. A
// failed read fails the test but still returns the names read so far.
std::vector<std::string> ZipNames(const std::string& archive) {
    std::vector<std::string> names;
    const TStatus read = ReadArchive(archive, {}, 0, [&](TArchiveEntry&& entry) {
        names.push_back(entry.Name);
        return true;
    });
    EXPECT_TRUE(read.IsOk()) << read.Text();
    return names;
}

// Paths of every file and folder below folder, relative and sorted. A folder that does not exist
// gives an empty list, so tests can assert that nothing was written at all.
std::vector<std::string> TreeOf(const std::string& folder) {
    std::vector<std::string> names;
    if (!std::filesystem::exists(folder))
        return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

TEST(Release, ShipsWhatTheGameUsesAndLeavesOutTheRest) {
    TFixture fixture;
    const TProjectInfos project(fixture.Game);
    const TReleaseOutcome outcome = MakeRelease(project, fixture.Options());
    ASSERT_TRUE(outcome.Done) << outcome.Problem.Text();
    // ReleaseAll gives one outcome per target: the zip, the easyrpg folder and the web folder.
    ASSERT_EQ(outcome.Targets.size(), 3u);
    EXPECT_TRUE(outcome.FullPackage);

    const std::vector<std::string> zip = ZipNames(fixture.Out + "/Hero Quest.zip");
    for (const char* shipped :
         {"Hero Quest/", "Hero Quest/RPG_RT.ldb", "Hero Quest/RPG_RT.lmt", "Hero Quest/RPG_RT.ini",
          "Hero Quest/Map0001.lmu", "Hero Quest/Map0002.lmu", "Hero Quest/ExFont.png",
          "Hero Quest/harmony.dll", "Hero Quest/CharSet/hero.PNG", "Hero Quest/System/"}) {
        SCOPED_TRACE(shipped);
        EXPECT_TRUE(Contains(zip, shipped));
    }
    for (const char* left :
         {"Hero Quest/Save01.lsd", "Hero Quest/RPG_RT.ldb.bak", "Hero Quest/Hero Quest.r3proj",
          "Hero Quest/notes.txt", "Hero Quest/CharSet/unused.png", "Hero Quest/CharSet/Thumbs.db",
          "Hero Quest/Picture/\u7d75.png"}) {
        SCOPED_TRACE(left);
        EXPECT_FALSE(Contains(zip, left));
    }
    // The archive's entries must come out sorted, which a repeatable archive needs.
    EXPECT_TRUE(std::is_sorted(zip.begin(), zip.end()));
    // Each run-time package file is in the release, never in the project.
    std::size_t fromPackage = 0;
    // Package files are checked both ways: shipped in the zip and still absent from the project
    // copy.
    for (const TReleaseFile& file : outcome.Files)
        if (file.From == TReleaseSource::RuntimePackage) {
            ++fromPackage;
            EXPECT_TRUE(Contains(zip, "Hero Quest/" + file.Path)) << file.Path;
            EXPECT_FALSE(std::filesystem::exists(fixture.Game + "/" + file.Path)) << file.Path;
        }
    EXPECT_GT(fromPackage, 0u);
    // The release's settings say the game holds everything; the project's are unchanged.
    EXPECT_NE(ReadFile(fixture.Out + "/web/Hero Quest/RPG_RT.ini").find("FullPackageFlag=1"),
              std::string::npos);
    EXPECT_EQ(ReadFile(fixture.Game + "/RPG_RT.ini"), ReadFile(Games + "/Game2000/RPG_RT.ini"));
    // The folders hold what the archive holds (the web one its index too).
    std::vector<std::string> fromZip;
    // Strips the 11 characters of "Hero Quest/" and, for folders, the trailing slash too. For
    // example "Hero Quest/System/" has size 18, so substr(11, 6) gives "System", while file names
    // keep everything after the prefix.
    for (const std::string& name : zip)
        if (name != "Hero Quest/")
            fromZip.push_back(name.substr(11, name.back() == '/' ? name.size() - 12 : std::string::npos));
    std::sort(fromZip.begin(), fromZip.end());
    EXPECT_EQ(TreeOf(fixture.Out + "/easyrpg/Hero Quest"), fromZip);
    std::vector<std::string> web = TreeOf(fixture.Out + "/web/Hero Quest");
    // The web folder also holds its index.json, which the zip lacks, so it is dropped before
    // comparing.
    web.erase(std::remove(web.begin(), web.end(), "index.json"), web.end());
    EXPECT_EQ(web, fromZip);
    // The manifest lists every file with its checksum, and what was left out with why.
    const std::string manifest = ReadFile(fixture.Out + "/RELEASE.txt");
    for (const TReleaseFile& file : outcome.Files) {
        // The digest is taken from the easyrpg copy, proving each recorded checksum matches the
        // bytes actually written. Manifest lines are the checksum, two spaces, the size, two
        // spaces, then the path.
        TSha256 digest;
        digest.Add(ReadFile(fixture.Out + "/easyrpg/Hero Quest/" + file.Path));
        EXPECT_EQ(file.Sha256, digest.HexDigest()) << file.Path;
        EXPECT_NE(manifest.find(file.Sha256 + "  " + std::to_string(file.Size) + "  " + file.Path),
                  std::string::npos);
    }
    for (const char* line :
         {"Save01.lsd  (a save game)", "RPG_RT.ldb.bak  (a backup or a leftover of the editor)",
          "Hero Quest.r3proj  (a backup or a leftover of the editor)",
          "CharSet/unused.png  (nothing refers to it)", "notes.txt  (not used by the game)"})
        EXPECT_NE(manifest.find(line), std::string::npos) << line;
}

TEST(Release, IncludeUnusedShipsTheRestWithNamesInUtf8) {
    TFixture fixture;
    const TProjectInfos project(fixture.Game);
    TReleaseOptions options = fixture.Options(ReleaseEasyRpg);
    options.IncludeUnused = true;
    options.JsonManifest = true;
    // The game's texts are in 932 for this run (some of its names then read otherwise and are missing):
    // the name on disk in 932 becomes UTF-8.
    std::string ini = ReadFile(fixture.Game + "/RPG_RT.ini");
    // 13 is the length of "Encoding=1252".
    ini.replace(ini.find("Encoding=1252"), 13, "Encoding=932");
    WriteFile(fixture.Game + "/RPG_RT.ini", ini);
    // Without this the names that read differently in 932 would stop the release as missing.
    options.AllowMissing = true;
    // Nothing from outside the project through a link, not even with --include-unused.
    WriteFile(fixture.Dir / "secret", "secret");
    // A link inside the project pointing at a file outside it.
    std::filesystem::create_symlink(fixture.Dir / "secret", fixture.Game + "/Picture/leak.png");
    const TReleaseOutcome outcome = MakeRelease(project, options);
    ASSERT_TRUE(outcome.Done) << outcome.Problem.Text();
    const std::vector<std::string> tree = TreeOf(fixture.Out + "/easyrpg/Hero Quest");
    EXPECT_FALSE(Contains(tree, "Picture/leak.png"));
    EXPECT_TRUE(Contains(tree, "CharSet/unused.png"));
    EXPECT_TRUE(Contains(tree, "notes.txt"));
    EXPECT_TRUE(Contains(tree, "Picture/\u7d75.png"));
    // Saves and Thumbs.db stay out even when unused files are included.
    EXPECT_FALSE(Contains(tree, "Save01.lsd"));
    EXPECT_FALSE(Contains(tree, "CharSet/Thumbs.db"));
    EXPECT_TRUE(Exists(fixture.Out + "/RELEASE.json"));
    // The JSON manifest records each left-out file with its reason.
    EXPECT_NE(
        ReadFile(fixture.Out + "/RELEASE.json").find("\"path\": \"Save01.lsd\", \"why\": \"a save game\""),
        std::string::npos);
}

TEST(Release, WithoutPackageFilesKeepsTheFlagOffAndProvesAgainstThePackage) {
    TFixture fixture;
    const TProjectInfos project(fixture.Game);
    TReleaseOptions options = fixture.Options(ReleaseEasyRpg);
    // With package files left out, none may come from the package and the flag must stay 0.
    options.WithoutPackageFiles = true;
    const TReleaseOutcome outcome = MakeRelease(project, options);
    ASSERT_TRUE(outcome.Done) << outcome.Problem.Text();
    EXPECT_FALSE(outcome.FullPackage);
    for (const TReleaseFile& file : outcome.Files)
        EXPECT_NE(file.From, TReleaseSource::RuntimePackage) << file.Path;
    EXPECT_NE(ReadFile(fixture.Out + "/easyrpg/Hero Quest/RPG_RT.ini").find("FullPackageFlag=0"),
              std::string::npos);
}

TEST(Release, TheWindowsArchiveIsTheSameByteForByteOnASecondRun) {
    TFixture fixture;
    const TProjectInfos project(fixture.Game);
    ASSERT_TRUE(MakeRelease(project, fixture.Options(ReleaseWindows)).Done);
    const std::string first = ReadFile(fixture.Out + "/Hero Quest.zip");
    // The first output is removed so the second run is not refused as the third one is.
    std::filesystem::remove_all(fixture.Out);
    const TReleaseOutcome again = MakeRelease(project, fixture.Options(ReleaseWindows));
    ASSERT_TRUE(again.Done) << again.Problem.Text();
    EXPECT_EQ(ReadFile(fixture.Out + "/Hero Quest.zip"), first);
    // A third run into the same folder refuses rather than replace the release.
    const TReleaseOutcome third = MakeRelease(project, fixture.Options(ReleaseWindows));
    EXPECT_FALSE(third.Done);
    EXPECT_NE(third.Problem.Text().find("exists already"), std::string::npos) << third.Problem.Text();
    // The refused run left the earlier zip unchanged.
    EXPECT_EQ(ReadFile(fixture.Out + "/Hero Quest.zip"), first);
}

TEST(Release, AMissingFileStopsTheReleaseWithNothingLeftBehind) {
    TFixture fixture;
    // Removing the file on disk makes the game's reference to it unresolved.
    std::filesystem::remove(fixture.Game + "/CharSet/hero.PNG");
    const TProjectInfos project(fixture.Game);
    const TReleaseOutcome outcome = MakeRelease(project, fixture.Options());
    EXPECT_FALSE(outcome.Done);
    // The problem names the file as the game refers to it, not by the removed file's letter case.
    EXPECT_NE(outcome.Problem.Text().find("CharSet/Hero"), std::string::npos) << outcome.Problem.Text();
    // Nothing at all is made, not even the output folder.
    EXPECT_FALSE(std::filesystem::exists(fixture.Out));

    // Allowed, it is released and listed.
    TReleaseOptions options = fixture.Options(ReleaseEasyRpg | ReleaseWeb);
    options.AllowMissing = true;
    // Out does not exist yet, since the failed run left nothing behind.
    const TReleaseOutcome allowed = MakeRelease(project, options);
    ASSERT_TRUE(allowed.Done) << allowed.Problem.Text();
    EXPECT_NE(
        ReadFile(fixture.Out + "/RELEASE.txt").find("Missing (released without them): 1\n  CharSet/Hero"),
        std::string::npos);
}

TEST(Release, AFailureAfterTheFirstTargetsRemovesThemAgain) {
    // A file where the easyrpg target's folder goes: the zip and the web folder, written and proven
    // before it, are removed again.
    TFixture fixture;
    MakeDirs(fixture.Out);
    // A plain file where the easyrpg folder must be made, so that target cannot be written.
    WriteFile(fixture.Out + "/easyrpg", "in the way");
    const TProjectInfos project(fixture.Game);
    const TReleaseOutcome outcome = MakeRelease(project, fixture.Options());
    EXPECT_FALSE(outcome.Done);
    EXPECT_NE(outcome.Problem.Text().find("easyrpg"), std::string::npos) << outcome.Problem.Text();
    // Only the user's blocking file survives; the run removes what it wrote but not that.
    EXPECT_EQ(TreeOf(fixture.Out), std::vector<std::string>{"easyrpg"});
}

// A release killed while it writes leaves its hidden stage; the next release into the folder takes it
// away, but never a live run's stage nor a folder of the user's that only looks like one.
TEST(Release, TheNextReleaseRemovesTheStageOfAKilledOne) {
    TFixture fixture;
    const TProjectInfos project(fixture.Game);
    // A forked child can be killed with SIGKILL midway, which no handler or destructor in the
    // release code can intercept.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TReleaseOptions options = fixture.Options(ReleaseWeb);
        options.Progress = [](const TReleaseProgress& progress) {
            // Killed at the first web progress report after some work is done, so a stage is on
            // disk.
            if (progress.Step == "web" && progress.Done > 0)
                raise(SIGKILL);
        };
        MakeRelease(project, options);
        // Reached only if the kill never happened, and the parent's WIFSIGNALED check then fails.
        // _exit skips exit handlers in the forked copy of the test process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::vector<std::string> left = Entries(fixture.Out + "/web");
    ASSERT_EQ(left.size(), 1u);
    // The stage is hidden: a dot, the game's name, then ".keldrin-".
    EXPECT_TRUE(left.front().starts_with(".Hero Quest.keldrin-")) << left.front();

    // The user's look-alikes: no marker, another marker text, a link to a stage; and a live run's stage.
    const std::string marker = ".keldrin-release-stage";
    const std::string web = fixture.Out + "/web/";
    MakeDirs(web + ".mine.keldrin-abc123.tmp/keep");
    MakeDirs(web + ".other.keldrin-def456.tmp");
    WriteFile(web + ".other.keldrin-def456.tmp/" + marker, "my own notes\n");
    std::filesystem::create_directory_symlink(web + left.front(), web + ".link.keldrin-ghi789.tmp");
    MakeDirs(web + ".live.keldrin-jkl012.tmp");
    WriteFile(web + ".live.keldrin-jkl012.tmp/" + marker, "A folder of a keldrin release being written.\n");
    // The lock is held until the end of the test.
    const auto live = TFolderLock::Acquire(web + ".live.keldrin-jkl012.tmp");
    ASSERT_TRUE(live);
    // Another target's run into the same folder cleans up too.
    const TReleaseOutcome again = MakeRelease(project, fixture.Options(ReleaseEasyRpg));
    ASSERT_TRUE(again.Done) << again.Problem.Text();
    // The killed run's stage is gone and all four look-alikes remain.
    EXPECT_EQ(Entries(fixture.Out + "/web"),
              (std::vector<std::string>{".link.keldrin-ghi789.tmp", ".live.keldrin-jkl012.tmp",
                                        ".mine.keldrin-abc123.tmp", ".other.keldrin-def456.tmp"}));
    // The contents of a look-alike are untouched too.
    EXPECT_TRUE(std::filesystem::exists(web + ".mine.keldrin-abc123.tmp/keep"));
    // The stage marker never ends up in a release.
    EXPECT_FALSE(Contains(TreeOf(fixture.Out + "/easyrpg"), "Hero Quest/" + marker));
}

TEST(Release, AFullDiskMidwayLeavesNothingBehind) {
    // The output folder is a small tmpfs in a mount namespace of the test's own (where the system lets
    // a test make one; else a file-size limit stands in for the full disk): the copy of a large picture
    // fails halfway, in the archive and in a folder target alike.
    TFixture fixture;
    // 256 KiB of pseudo-random bytes from a fixed seed, so runs repeat and compression cannot
    // bring it under the 192 KiB limit.
    std::string picture(256 * 1024, '\0');
    std::mt19937 random(7);
    for (char& c : picture)
        c = static_cast<char>(random());
    WriteFile(fixture.Game + "/CharSet/hero.PNG", picture);
    const TProjectInfos project(fixture.Game);
    // The zip alone, a folder alone, then all targets, each into a freshly made Out.
    for (const unsigned target : {ReleaseWindows, ReleaseEasyRpg, ReleaseAll}) {
        SCOPED_TRACE(std::string(ReleaseTargetName(target)));
        MakeDirs(fixture.Out);
        // The namespace and the size limit stay in the child; it returns 0 only if every check
        // held there.
        const int status = RunInChild([&] {
            // unshare is tried alone, then with a new user namespace. "/" is made private,
            // recursively, so the tmpfs mount stays in this namespace, and then a 192 KiB tmpfs is
            // mounted over Out.
            const bool tmpfs = (unshare(CLONE_NEWNS) == 0 || unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) &&
                               mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                               mount("tmpfs", fixture.Out.c_str(), "tmpfs", 0, "size=192k") == 0;
            if (!tmpfs) {
                // With SIGXFSZ ignored, writing past the limit fails the write instead of killing
                // the child.
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{192 * 1024, 192 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            const TReleaseOutcome outcome = MakeRelease(project, fixture.Options(target));
            const bool full =
                outcome.Problem.Text().find(tmpfs ? "the disk is full" : "too large") != std::string::npos;
            return !outcome.Done && full && TreeOf(fixture.Out).empty() ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        // Checked again outside the child, on the real Out underneath any tmpfs.
        EXPECT_TRUE(TreeOf(fixture.Out).empty());
    }
}

TEST(Release, WebIndexKeysAsThePlayerLooksThemUp) {
    struct TCase {
        std::string Name;
        // Whether the file lies at the game's top level, which changes whether its extension is
        // kept.
        bool Top;
        std::string Key;
    };
    // Per these cases, keys are lower case and drop the last extension, except that top-level ini
    // and lmu files and ini and po files keep theirs. Full-width and half-width forms, numeral
    // signs and ligatures fold to their plain forms.
    const TCase cases[] = {
        {"RPG_RT.ini", true, "rpg_rt.ini"},
        {"Map0001.lmu", true, "map0001.lmu"},
        {"ExFont.PNG", true, "exfont"},
        {"ExFont.png", false, "exfont"},
        {"hero.PNG", false, "hero"},
        {"Music.ini", false, "music.ini"},
        {"de.po", false, "de.po"},
        {"a.b.c", false, "a.b"},
        {"NoExtension", false, "noextension"},
        {"\uff28\uff45\uff52\uff4f.png", false, "hero"},         // full-width Ｈｅｒｏ
        {"\u00c4RGER.png", false, "\u00e4rger"},                 // Ä
        {"\uff83\uff7d\uff84.png", false, "\u30c6\u30b9\u30c8"}, // half-width ﾃｽﾄ
        {"\u2167.wav", false, "viii"},                           // Ⅷ
        {"\ufb01re.ogg", false, "fire"},                         // ﬁ
        {"\u0391\u0392\u0393.png", false, "\u03b1\u03b2\u03b3"}, // ΑΒΓ
        {"\u65e5\u672c.png", false, "\u65e5\u672c"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WebIndexKey(c.Name, c.Top).value_or("<none>"), c.Key);
    }
    // Folders become nested objects keyed by their lower-case name, with the real name under
    // "_dirname", and files are keyed by WebIndexKey. Keys appear sorted, and the metadata holds
    // the given date and version 2.
    EXPECT_EQ(WebIndexJson({"RPG_RT.ini", "CharSet/hero.PNG", "CharSet/Sub/x.png", "a/b/c/d/deep.png"},
                           "2024-01-02")
                  .value_or("<none>"),
              "{\"cache\":{\"a\":{\"_dirname\":\"a\",\"b\":{\"_dirname\":\"b\",\"c\":{\"_dirname\":\"c\"}}},"
              "\"charset\":{\"_dirname\":\"CharSet\",\"hero\":\"hero.PNG\",\"sub\":{\"_dirname\":\"Sub\","
              "\"x\":\"x.png\"}},"
              "\"rpg_rt.ini\":\"RPG_RT.ini\"},\"metadata\":{\"date\":\"2024-01-02\",\"version\":2}}");
}

TEST(Release, Sha256OfKnownTexts) {
    // Known digests, from the empty text up to a million 'a's.
    const std::pair<std::string, std::string> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& [text, hex] : cases) {
        TSha256 digest;
        // In uneven pieces, so that the pending block is exercised.
        for (std::size_t at = 0; at < text.size(); at += 63)
            digest.Add(std::string_view(text).substr(at, 63));
        EXPECT_EQ(digest.HexDigest(), hex);
    }
}
