/*
 * Checks the guess of a game's code page from its text bytes. Samples of game-like texts in
 * several code pages are encoded, and each must be guessed back with enough confidence, while
 * plain ASCII or too little text must give no guess. Detector charset names must map to the code
 * pages games use. A project whose settings declare no encoding must be guessed from its title and
 * database. Only the text fields of a database may feed the guess, never its numbers.
 */
#include "game/CodePageGuess.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/CodePage.h"
#include "game/GameData.h"
#include "project/ProjectInfos.h"
#include "TestSupport.h"

using namespace keldrin;
using namespace keldrin::test;

namespace {

// A game's texts as its database and title hold them: names, items, terms and a few lines of dialogue.
struct TSample {
    // The Windows code page the texts are encoded in, and the one the guess must name.
    int CodePage;
    std::vector<std::string> Texts;
};

// Built once on first call and shared by the tests; entry 3 is the Big5 (950) sample that the
// project test reuses.
const std::vector<TSample>& Samples() {
    static const std::vector<TSample> samples = {
        {932,
         {"勇者の伝説", "アレックス", "ブライアン", "やくそう", "ポーション", "はがねのつるぎ",
          "まほうつかい", "宿屋に泊まりますか？", "ようこそ、旅の人。この村は魔王の城から一番遠い村です。",
          "ドラゴンを倒すために旅立った勇者は、まだ帰ってこない。", "どうぐ", "そうび", "つよさ", "セーブ"}},
        {936,
         {"勇者传说", "亚历克斯", "布莱恩", "药草", "药水", "钢铁之剑", "魔法师", "要在旅馆休息吗？",
          "欢迎你，旅行者。这个村庄离魔王的城堡最远。", "为了打倒恶龙而出发的勇者，至今还没有回来。", "道具",
          "装备", "能力", "保存"}},
        {949,
         {"용사의 전설", "알렉스", "브라이언", "약초", "포션", "강철의 검", "마법사",
          "여관에서 쉬시겠습니까?", "어서 오세요, 여행자여. 이 마을은 마왕의 성에서 가장 먼 마을입니다.",
          "드래곤을 쓰러뜨리기 위해 떠난 용사는 아직 돌아오지 않았다.", "도구", "장비", "능력", "저장"}},
        {950,
         {"勇者傳說", "亞歷克斯", "布萊恩", "藥草", "藥水", "鋼鐵之劍", "魔法師", "要在旅館休息嗎？",
          "歡迎你，旅行者。這個村莊離魔王的城堡最遠。", "為了打倒惡龍而出發的勇者，至今還沒有回來。", "道具",
          "裝備", "能力", "儲存"}},
        {1252,
         {"Die Legende des Helden", "Alex", "Brian", "Heilkräuter", "Trank", "Stählernes Schwert", "Zauberin",
          "Möchtest du im Gasthaus übernachten?",
          "Willkommen, Reisender. Dieses Dorf liegt am weitesten vom Schloss des Dämonenkönigs entfernt.",
          "Der Held, der auszog, um den Drachen zu besiegen, ist noch nicht zurückgekehrt.", "Gegenstände",
          "Ausrüstung", "Stärke", "Spielstand speichern", "Größe", "Schlüssel"}},
    };
    return samples;
}

// Encodes each text in the sample's code page and ends it with a newline. The result of FromUtf8
// is dereferenced, so every text here must be representable in that code page.
std::string Bytes(const TSample& sample) {
    const TCodePage codePage(sample.CodePage);
    std::string bytes;
    for (const std::string& text : sample.Texts)
        bytes += *codePage.FromUtf8(text) + "\n";
    return bytes;
}

} // namespace

TEST(CodePageGuess, GameTextsAreTakenForTheirCodePage) {
    for (const TSample& sample : Samples()) {
        SCOPED_TRACE(sample.CodePage);
        const auto guess = GuessCodePageOfText(Bytes(sample));
        ASSERT_TRUE(guess);
        // Each sample must give a guess of its own code page with confidence of at least 0.5; the
        // detector's charset name is printed on a mismatch.
        EXPECT_EQ(guess->CodePage, sample.CodePage) << guess->Charset;
        EXPECT_GE(guess->Confidence, 0.5);
    }
    // Plain ASCII, and too little text, say nothing.
    EXPECT_FALSE(GuessCodePageOfText("The Legend of the Hero\nPotion\nSteel Sword\n"));
    // These two characters are only four bytes in Shift-JIS, too little to judge.
    EXPECT_FALSE(GuessCodePageOfText(*TCodePage(932).FromUtf8("勇者")));
}

TEST(CodePageGuess, DetectorNamesMapToTheGamesCodePages) {
    // Several detector names may share one code page: EUC-KR and UHC both give 949, and ISO-8859-1
    // gives 1252. Names with no game code page, the empty one included, give no value.
    const std::pair<const char*, std::optional<int>> names[] = {
        {"SHIFT_JIS", 932},
        {"GB18030", 936},
        {"EUC-KR", 949},
        {"UHC", 949},
        {"BIG5", 950},
        {"WINDOWS-1251", 1251},
        {"WINDOWS-1258", 1258},
        {"ISO-8859-1", 1252},
        {"WINDOWS-1259", std::nullopt},
        {"ASCII", std::nullopt},
        {"UTF-8", std::nullopt},
        {"EUC-JP", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, codePage] : names)
        EXPECT_EQ(CodePageOfCharset(name), codePage) << name;
}

TEST(CodePageGuess, AGameThatDeclaresNoneIsGuessedFromItsTitleAndDatabase) {
    TTempDir dir;
    // Its first text becomes the game title in Big5, and the settings declare no encoding.
    const TSample& big5 = Samples()[3];
    const std::string game = MakeProject(
        dir / "Game", "[RPG_RT]\r\nGameTitle=" + *TCodePage(950).FromUtf8(big5.Texts[0]) + "\r\n");
    // A database of actor names (the texts the guess reads) and an empty system record, in the data format.
    auto number = [](std::size_t n) {
        // Writes n as 7-bit groups, most significant first, with the high bit set on every group
        // but the last. So 300 becomes 0x82 0x2C, and anything under 128 is one byte.
        std::string out(1, char(n & 0x7F));
        while (n >>= 7)
            out.insert(out.begin(), char((n & 0x7F) | 0x80));
        return out;
    };
    auto chunk = [&](int id, const std::string& data) {
        // A chunk is its id, then the byte length of its data, then the data.
        return number(std::size_t(id)) + number(data.size()) + data;
    };
    // The actor list is the record count, then for each record its 1-based index, a name chunk and
    // a terminating zero byte.
    std::string actors = number(big5.Texts.size());
    for (std::size_t i = 0; i < big5.Texts.size(); ++i)
        actors += number(i + 1) + chunk(0x01, *TCodePage(950).FromUtf8(big5.Texts[i])) + '\0';
    // 0x0B is the length of the eleven-character header that follows; the 0x16 chunk holds only
    // its terminating zero.
    WriteFile(game + "/RPG_RT.ldb",
              "\x0BLcfDataBase" + chunk(0x0B, actors) + chunk(0x16, std::string(1, '\0')));
    const TProjectInfos project(game);
    auto guess = GuessCodePage(project);
    ASSERT_TRUE(guess);
    EXPECT_EQ(guess->CodePage, 950);
    // A game that declares its code page needs no guess.
    WriteFile(game + "/RPG_RT.ini", ReadFile(game + "/RPG_RT.ini") + "[EasyRPG]\r\nEncoding=950\r\n");
    EXPECT_FALSE(GuessCodePage(project));
}

TEST(CodePageGuess, ShortTextsOfEachCodePageAndBig5ThatReadsAsShiftJis) {
    const std::vector<TSample> samples = {
        // Big5 of a real game's title and texts: every one of them is valid Shift-JIS too.
        {950,
         {"恐怖遊戲好可怕！", "狀態列圖片", "子彈地圖位置", "怪物接收傷害", "更換子彈時間軸",
          "使敵方全體成為睡眠狀態", "花粉（毒）", "哥布林", "超音波"}},
        {932,
         {"ゆうしゃは　まおうの　しろへ　むかった。", "ポーション", "やくそうを　つかった！",
          "セーブしますか？"}},
        {936, {"勇者前往魔王的城堡。", "使用了药草！", "要保存进度吗？", "钢铁之剑", "魔法师的帽子"}},
        {949, {"용사는 마왕의 성으로 향했다.", "약초를 사용했다!", "저장하시겠습니까?", "강철의 검"}},
        {1250, {"Příliš žluťoučký kůň úpěl ďábelské ódy.", "Zażółć gęślą jaźń.", "Łódź, Kraków, Gdańsk"}},
        {1251,
         {"Съешь же ещё этих мягких французских булок, да выпей чаю.", "Герой отправился в замок.",
          "Зелье здоровья"}},
        {1252,
         {"Ação, coração e emoção: a canção da nação.", "Informação, educação, situação, função.",
          "Opinião e razão, pão e mãe, irmã e maçã.", "Você está aqui há três dias, avó."}},
    };
    for (const TSample& sample : samples) {
        SCOPED_TRACE(sample.CodePage);
        const auto guess = GuessCodePageOfText(Bytes(sample));
        ASSERT_TRUE(guess);
        EXPECT_EQ(guess->CodePage, sample.CodePage) << guess->Charset;
        // These shorter texts must reach SureGuess, not only 0.5.
        EXPECT_GE(guess->Confidence, SureGuess) << guess->Charset;
    }
    // The Big5 texts decode whole in Shift-JIS: the detector alone took them for it.
    const std::string big5 = Bytes(samples[0]);
    // The round trip through Shift-JIS succeeds, so these bytes are valid Shift-JIS, yet the guess
    // above still had to name 950.
    EXPECT_TRUE(TCodePage(932).FromUtf8(TCodePage(932).ToUtf8(big5)));
}

TEST(CodePageGuess, OnlyTextsOfTheDatabaseAreRead) {
    // A troop's members are a list of monster ids and positions: positions of 128 and more are bytes of
    // 0x80 and up, which no code page reads as text of an English game.
    using namespace keldrin::test::lcfdata;
    std::string members;
    for (int i = 1; i <= 8; ++i)
        members += Int(i) + Chunk(0x01, 1) + Chunk(0x02, 130 + i) + Chunk(0x03, 200 + i) + '\0';
    std::vector<std::pair<int, std::string>> troops;
    for (int i = 1; i <= 30; ++i)
        troops.emplace_back(i, Chunk(0x01, "Slimes " + std::to_string(i)) + Chunk(0x02, Int(8) + members));
    const std::string database =
        File("LcfDataBase", Chunk(0x0B, Records({{1, Chunk(0x01, "Alex") + Chunk(0x02, "Hero")}})) +
                                Chunk(0x0F, Records(troops)) + Chunk(0x16, std::string(1, '\0')));
    // DatabaseTexts must keep the troop names and the actor's 0x02 text but drop the numeric
    // member fields; the all-ASCII result then gives no guess.
    const std::string texts = DatabaseTexts(database);
    EXPECT_NE(texts.find("Slimes 1\n"), std::string::npos);
    EXPECT_TRUE(std::all_of(texts.begin(), texts.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80;
    })) << texts;
    EXPECT_NE(texts.find("Hero\n"), std::string::npos);
    EXPECT_FALSE(GuessCodePageOfText(texts));
}
