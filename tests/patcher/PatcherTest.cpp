/*
 * Runs the start-up code of patched executables in a 32-bit x86 emulator to check what it does
 * with and without harmony.dll. It also hands the patched file to a second reader written in
 * Python, and drives the library's file writes into refused permissions and a file size limit.
 * TEmulatedStart maps the image, a stack and four fake Windows functions, then points the two
 * import slots the plan names at them. A code hook records each fake call, and the registers when
 * the game's own entry is reached. PlanOf analyses the unpatched fixture so that a run knows which
 * entry and slots to watch.
 */
#include "patcher/Patcher.h"

#include <gtest/gtest.h>

#include <unicorn/unicorn.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "patcher/Zorvane.h"
#include "PatcherTestSupport.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;
using namespace keldrin::zorvane;

namespace {

// Runs a patched executable's entry in an x86 emulator, with the Windows functions it may call
// played by the test: LoadLibraryA, GetProcAddress, MessageBoxA and ExitProcess.
class TEmulatedStart {
public:
    // What one run recorded. The optional fields stay empty when the call never came, and Error is
    // what uc_emu_start returned.
    struct TOutcome {
        bool ReachedEntry = false;
        std::map<int, std::uint32_t> RegistersAtEntry;
        std::vector<std::string> Loaded;
        std::vector<std::string> Looked; // names asked of GetProcAddress
        std::optional<std::string> BoxTitle, BoxText;
        std::uint32_t BoxType = 0, BoxOwner = 0;
        std::optional<std::uint32_t> ExitCode;
        uc_err Error = UC_ERR_OK;
    };

    // Registers as the loader leaves them; the test checks that the game's own code gets them back.
    static inline const std::map<int, std::uint32_t> Start = {
        {UC_X86_REG_EAX, 0x0A0A0A0A}, {UC_X86_REG_EBX, 0x7FFDE000}, {UC_X86_REG_ECX, 0x11111111},
        {UC_X86_REG_EDX, 0x22222222}, {UC_X86_REG_ESI, 0x33333333}, {UC_X86_REG_EDI, 0x44444444},
        {UC_X86_REG_EBP, 0x0012FFF0}, {UC_X86_REG_ESP, 0x0012FF00}, {UC_X86_REG_EFLAGS, 0x00000A87},
    };
    // Written at the top of the stack as the return address the entry would find there. The
    // harmony test checks it is still in place when the game's entry is reached.
    static constexpr std::uint32_t ReturnSentinel = 0x7C817077;

    // The image is mapped at base and rounded up to whole 4096-byte pages. The headers and each
    // section's raw bytes are copied to their virtual addresses, then the stack and the fake
    // functions are mapped.
    TEmulatedStart(const std::vector<std::uint8_t>& exe, std::uint32_t base) : FBase(base) {
        EXPECT_EQ(uc_open(UC_ARCH_X86, UC_MODE_32, &FUc), UC_ERR_OK);
        const auto h = pe::ReadHeaders(TMemoryBytes(exe));
        EXPECT_TRUE(h);
        FEntry = base + h->EntryPoint;
        // Rounds up to a 4096-byte multiple, so a SizeOfImage of 0x5234 maps 0x6000 bytes.
        const std::uint32_t imageSize = (h->SizeOfImage + 0xFFF) & ~0xFFFu;
        Map(base, imageSize);
        Write(base, exe.data(), h->SizeOfHeaders);
        // Each copy is clipped to the mapped image, so raw data longer than its place in the image
        // is not written past the mapping.
        for (const pe::TSection& s : h->Sections)
            Write(base + s.VirtualAddress, exe.data() + s.RawOffset,
                  std::min(s.RawSize, imageSize - s.VirtualAddress));
        // The stack spans 0x100000 to 0x200000, which holds the start ESP of 0x12FF00 given in
        // Start.
        Map(StackBottom, StackSize);
        // The sentinel lies at ESP as a return address, with three more words above it. The
        // harmony test rereads the first word and the one at ESP+8 to see that the stub left the
        // stack as it found it.
        const std::uint32_t sentinel[4] = {ReturnSentinel, 0x7FFDE000, 0x5A5A5A5A, 0xA5A5A5A5};
        Write(Start.at(UC_X86_REG_ESP), sentinel, sizeof sentinel);
        // The fake functions: each is "ret n" for its stdcall arguments; the hook sets the result first.
        Map(Functions, 0x1000);
        // Four stubs, 4 bytes apart: each is the 3-byte ret followed by one zero byte.
        // LoadLibraryA is at Functions, GetProcAddress at +4, MessageBoxA at +8 and ExitProcess at
        // +12. They pop one, two, four and one arguments.
        const std::uint8_t code[] = {0xC2, 4, 0, 0, 0xC2, 8, 0, 0, 0xC2, 16, 0, 0, 0xC2, 4, 0, 0};
        Write(Functions, code, sizeof code);
    }
    ~TEmulatedStart() { uc_close(FUc); }

    // Fills the import address table slots, as the loader does, and runs from the entry point.
    TOutcome Run(const TPatchPlan& plan, bool harmonyLoads, bool user32Loads = true) {
        // The three settings are kept in members because the hook reads them during uc_emu_start.
        FHarmony = harmonyLoads;
        FOriginalEntry = FBase + plan.Headers.EntryPoint;
        FUser32 = user32Loads;
        // Only the two import slots are filled. MessageBoxA and ExitProcess can be reached only
        // through the addresses the fake GetProcAddress hands out.
        const std::uint32_t ll = Functions, gpa = Functions + 4;
        Write(FBase + plan.LoadLibraryASlot, &ll, 4);
        Write(FBase + plan.GetProcAddressSlot, &gpa, 4);
        // Sets every register in Start, so the values seen at the entry can be compared with
        // these.
        for (const auto& [reg, value] : Start)
            uc_reg_write(FUc, reg, &value);
        uc_hook hook;
        // A begin of 1 past an end of 0 makes Unicorn call the hook for every instruction,
        // wherever it lies.
        uc_hook_add(FUc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(&OnCode), this, 1, 0);
        // The hook stops the run at the game's entry or at ExitProcess. The count of 100000
        // instructions ends a stub that never gets there.
        FOutcome.Error = uc_emu_start(FUc, FEntry, 0xFFFFFFFF, 0, 100000);
        return FOutcome;
    }

    // Called while the hook sits on a fake function's first instruction. ESP then points at the
    // caller's return address, so argument 0 is at ESP+4 and argument 2 at ESP+12.
    std::uint32_t Arg(int index) {
        std::uint32_t esp = 0, value = 0;
        uc_reg_read(FUc, UC_X86_REG_ESP, &esp);
        uc_mem_read(FUc, esp + 4 + 4 * static_cast<std::uint32_t>(index), &value, 4);
        return value;
    }
    // Reads one byte at a time until a zero byte, an unmapped address or 4096 bytes, so a bad
    // pointer yields a short string rather than an error.
    std::string String(std::uint32_t address) {
        std::string s;
        char c = 0;
        while (s.size() < 4096 && uc_mem_read(FUc, address + s.size(), &c, 1) == UC_ERR_OK && c != 0)
            s.push_back(c);
        return s;
    }
    // Returns 0 when the address is not mapped, because v starts at 0 and a failed read leaves it
    // so.
    std::uint32_t Read32(std::uint32_t address) {
        std::uint32_t v = 0;
        uc_mem_read(FUc, address, &v, 4);
        return v;
    }

private:
    // Harmony, User32 and Kernel32 are the module handles the fake LoadLibraryA returns. The fake
    // GetProcAddress compares its first argument with them.
    static constexpr std::uint32_t StackBottom = 0x00100000, StackSize = 0x00100000;
    static constexpr std::uint32_t Functions = 0x70000000;
    static constexpr std::uint32_t Harmony = 0x10000000, User32 = 0x77D40000, Kernel32 = 0x7C800000;

    void Map(std::uint32_t address, std::uint32_t size) {
        EXPECT_EQ(uc_mem_map(FUc, address, size, UC_PROT_ALL), UC_ERR_OK);
    }
    void Write(std::uint32_t address, const void* data, std::size_t size) {
        EXPECT_EQ(uc_mem_write(FUc, address, data, size), UC_ERR_OK);
    }
    // The hook runs before the instruction at its address, so EAX is set before the fake's ret
    // executes and the caller sees it as the result.
    void Result(std::uint32_t value) { uc_reg_write(FUc, UC_X86_REG_EAX, &value); }

    // Unicorn passes back the pointer given to uc_hook_add, here the TEmulatedStart that owns the
    // run.
    static void OnCode(uc_engine* uc, std::uint64_t address, std::uint32_t, void* self) {
        static_cast<TEmulatedStart*>(self)->Step(uc, static_cast<std::uint32_t>(address));
    }
    void Step(uc_engine* uc, std::uint32_t address) {
        // At the game's entry, the registers listed in Start are saved and the run stops, so no
        // code of the game itself is emulated.
        if (address == FOriginalEntry) {
            FOutcome.ReachedEntry = true;
            for (const auto& [reg, _] : Start) {
                std::uint32_t v = 0;
                uc_reg_read(uc, reg, &v);
                FOutcome.RegistersAtEntry[reg] = v;
            }
            uc_emu_stop(uc);
        } else if (address == Functions) {
            const std::string name = String(Arg(0));
            FOutcome.Loaded.push_back(name);
            Result(name == "harmony.dll"    ? (FHarmony ? Harmony : 0)
                   : name == "user32.dll"   ? (FUser32 ? User32 : 0)
                   : name == "kernel32.dll" ? Kernel32
                                            : 0);
        } else if (address == Functions + 4) {
            // The fake GetProcAddress. It gives an address only for MessageBoxA asked of the
            // user32 handle or ExitProcess asked of the kernel32 handle, and 0 for any other pair.
            const std::uint32_t module = Arg(0);
            const std::string name = String(Arg(1));
            FOutcome.Looked.push_back(name);
            Result(module == User32 && name == "MessageBoxA"     ? Functions + 8
                   : module == Kernel32 && name == "ExitProcess" ? Functions + 12
                                                                 : 0);
        } else if (address == Functions + 8) {
            // Arguments in MessageBoxA's order: owner window, text, title, type.
            FOutcome.BoxOwner = Arg(0);
            FOutcome.BoxText = String(Arg(1));
            FOutcome.BoxTitle = String(Arg(2));
            FOutcome.BoxType = Arg(3);
            Result(1); // IDOK
        } else if (address == Functions + 12) {
            // ExitProcess ends the run here, so nothing after the stub's exit call is emulated.
            FOutcome.ExitCode = Arg(0);
            uc_emu_stop(uc);
        }
    }

    uc_engine* FUc = nullptr;
    // FBase is set by the constructor. The two entries are absolute addresses: FEntry the patched
    // file's, FOriginalEntry the unpatched one's, set in Run.
    std::uint32_t FBase, FEntry = 0, FOriginalEntry = 0;
    bool FHarmony = false, FUser32 = true;
    TOutcome FOutcome;
};

// The plan of the unpatched file, with its entry point RVA copied out.
struct TEmulation {
    TPatchPlan Plan;
    std::uint32_t OriginalEntry;
};

// Analyses the unpatched original, whose plan gives the slots and entry point that a run of the
// patched copy watches.
TEmulation PlanOf(const std::vector<std::uint8_t>& original) {
    TEmulation e;
    EXPECT_EQ(Analyse(original, e.Plan), ZORVANE_OK);
    e.OriginalEntry = e.Plan.Headers.EntryPoint;
    return e;
}

} // namespace

// With harmony.dll present the game's own entry point is reached with the registers, flags and stack
// exactly as the loader left them, also when the image is loaded away from its preferred base.
TEST(Patcher, EntryPointIsReachedUntouchedWhenHarmonyLoads) {
    // Every combination of two fixtures, two load addresses and two languages is run.
    for (const char* name : {"icons.exe", "stale.exe"}) {
        SCOPED_TRACE(name);
        const auto original = Fixture(name);
        const TEmulation e = PlanOf(original);
        // TEmulatedStart copies the image without applying base relocations, so at 0x10400000 the
        // stub runs on its bytes exactly as the file holds them.
        for (const std::uint32_t base : {std::uint32_t(e.Plan.Headers.ImageBase), 0x10400000u}) {
            for (const std::int32_t language : {ZORVANE_GERMAN, ZORVANE_ENGLISH}) {
                SCOPED_TRACE(std::to_string(base) + " " + std::to_string(language));
                TEmulatedStart machine(Patched(original, language), base);
                const auto out = machine.Run(e.Plan, true);
                ASSERT_EQ(out.Error, UC_ERR_OK) << uc_strerror(out.Error);
                ASSERT_TRUE(out.ReachedEntry);
                // harmony.dll is the only library asked for when it loads, so the stub calls
                // nothing else before handing over.
                EXPECT_EQ(out.Loaded, std::vector<std::string>{"harmony.dll"});
                EXPECT_FALSE(out.BoxText);
                EXPECT_FALSE(out.ExitCode);
                // Each register and the flags must be back at their start values, and the two
                // stack words checked below must be unchanged.
                for (const auto& [reg, value] : TEmulatedStart::Start)
                    EXPECT_EQ(out.RegistersAtEntry.at(reg), value) << "register " << reg;
                EXPECT_EQ(machine.Read32(TEmulatedStart::Start.at(UC_X86_REG_ESP)),
                          TEmulatedStart::ReturnSentinel);
                EXPECT_EQ(machine.Read32(TEmulatedStart::Start.at(UC_X86_REG_ESP) + 8), 0x5A5A5A5Au);
            }
        }
    }
}

// Without harmony.dll the stub must show the message in the chosen language and end with code 1,
// never reaching the game's entry.
TEST(Patcher, WithoutHarmonyTheMessageShowsInTheChosenLanguageAndTheGameEnds) {
    const auto original = Fixture("noicon.exe");
    const TEmulation e = PlanOf(original);
    for (const std::int32_t language : {ZORVANE_GERMAN, ZORVANE_ENGLISH}) {
        SCOPED_TRACE(language);
        TEmulatedStart machine(Patched(original, language), std::uint32_t(e.Plan.Headers.ImageBase));
        const auto out = machine.Run(e.Plan, false);
        ASSERT_EQ(out.Error, UC_ERR_OK) << uc_strerror(out.Error);
        EXPECT_FALSE(out.ReachedEntry);
        ASSERT_TRUE(out.BoxText);
        EXPECT_EQ(*out.BoxText, MessageFor(language).Text);
        EXPECT_EQ(*out.BoxTitle, MessageFor(language).Title);
        EXPECT_EQ(out.BoxType, 0x10u); // error icon, OK button
        EXPECT_EQ(out.BoxOwner, 0u);
        EXPECT_EQ(out.ExitCode, 1u);
        // The order of loads: harmony.dll is tried first, then user32.dll for the box, then
        // kernel32.dll for the exit.
        EXPECT_EQ(out.Loaded, (std::vector<std::string>{"harmony.dll", "user32.dll", "kernel32.dll"}));
    }
    // The two languages give different texts, and each of them names the missing library.
    EXPECT_NE(MessageFor(ZORVANE_GERMAN).Text, MessageFor(ZORVANE_ENGLISH).Text);
    for (const std::int32_t language : {ZORVANE_GERMAN, ZORVANE_ENGLISH})
        EXPECT_NE(MessageFor(language).Text.find("harmony.dll"), std::string_view::npos);

    // No user32 to show the box with: the game still ends, and never runs on without harmony.dll.
    TEmulatedStart machine(Patched(original, ZORVANE_ENGLISH), std::uint32_t(e.Plan.Headers.ImageBase));
    // With user32.dll refused, LoadLibraryA returns 0 for it and no box can be shown, yet
    // ExitProcess still comes with code 1.
    const auto out = machine.Run(e.Plan, false, false);
    EXPECT_FALSE(out.ReachedEntry);
    EXPECT_FALSE(out.BoxText);
    EXPECT_EQ(out.ExitCode, 1u);
}

// Only the fields a new section needs change; everything else keeps its place and its bytes.
TEST(Patcher, ASecondReaderAcceptsThePatchedFile) {
    // The Python checker needs the pefile module; without it the test is skipped rather than
    // failed.
    if (!KELDRIN_HAVE_PEFILE)
        GTEST_SKIP() << "python3-pefile is not installed";
    TTempDir dir;
    for (const char* name : {"icons.exe", "noicon.exe", "stale.exe"}) {
        SCOPED_TRACE(name);
        const auto original = Fixture(name);
        WriteFile(dir / "original.exe", Text(original));
        WriteFile(dir / "patched.exe", Text(Patched(original, ZORVANE_GERMAN)));
        // The paths are put in single quotes so a temporary folder with spaces reaches the script
        // as one argument each.
        const std::string command = std::string(KELDRIN_PYTHON) + " " + KELDRIN_CHECK_PATCHED + " '" +
                                    (dir / "original.exe") + "' '" + (dir / "patched.exe") + "'";
        // std::system returns 0 only when the shell ran the script and it exited with 0, meaning
        // it accepted the patched file.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
    }
}

// A write that fails at any step leaves the original bytes as they were.
TEST(Patcher, LibraryPatchesAtomicallyOrNotAtAll) {
    TTempDir dir;
    MakeDirs(dir / "Game");
    const auto original = Text(Fixture("icons.exe"));
    const std::string exe = dir / "Game/rpg_rt.EXE";
    WriteFile(exe, original);
    // A distinct mode is set first, so the end of the test can check that the patched file keeps
    // it.
    chmod(exe.c_str(), 0750);
    const std::string asCalled = dir / "Game/RPG_RT.exe";

    // A read-only file is refused with ZORVANE_WRITE_REFUSED, and its bytes stay as they were.
    chmod(exe.c_str(), 0440);
    EXPECT_EQ(PatchFile(asCalled.c_str(), ZORVANE_ENGLISH), ZORVANE_WRITE_REFUSED);
    EXPECT_EQ(ReadFile(exe), original);
    chmod(exe.c_str(), 0750);

    // A folder that takes no new file: no temporary file, and no writing into the file instead.
    chmod((dir / "Game").c_str(), 0555);
    // The file itself is writable while its folder is not. PatchFile must still refuse instead of
    // writing into the file in place.
    chmod(exe.c_str(), 0777);
    // Opens the test's own folder so the unprivileged run can reach Game.
    chmod(dir.Path().c_str(), 0755);
    // The lambda's result comes back as 0 only when PatchFile gave the expected refusal.
    EXPECT_EQ(RunUnprivileged([&] {
                  return PatchFile(asCalled.c_str(), ZORVANE_ENGLISH) == ZORVANE_WRITE_REFUSED ? 0 : 1;
              }),
              0);
    EXPECT_EQ(ReadFile(exe), original);
    chmod((dir / "Game").c_str(), 0755);
    chmod(exe.c_str(), 0750);

    // The disk fills up halfway through the temporary file.
    const pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{original.size() / 2, original.size() / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(PatchFile(asCalled.c_str(), ZORVANE_ENGLISH) == ZORVANE_WRITE_REFUSED ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // The child must exit normally with 0, meaning PatchFile reported the refusal. The original
    // must be unchanged and no temporary file left behind.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadFile(exe), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "Game"), {}), 1)
        << "a temporary file was left";

    // Finally a patch that succeeds: the bytes change, the 0750 mode is kept, and a second patch
    // is refused without touching the file.
    EXPECT_EQ(PatchFile(asCalled.c_str(), ZORVANE_GERMAN), ZORVANE_OK);
    const std::string patched = ReadFile(exe);
    EXPECT_NE(patched, original);
    struct stat st {};
    stat(exe.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(GetPatchStatus(asCalled.c_str()), ZORVANE_ALREADY_PATCHED);
    EXPECT_EQ(PatchFile(asCalled.c_str(), ZORVANE_GERMAN), ZORVANE_ALREADY_PATCHED);
    EXPECT_EQ(ReadFile(exe), patched);
}
