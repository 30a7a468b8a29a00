#include "formats/JsonWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#endif

using namespace keldrin;

// The JSON is written as it is made, in the layout and with the escapes of a document printed whole by
// nlohmann's json (indent 2, invalid UTF-8 replaced), which the command printed before: scripts that
// compare outputs see no change. The library is the oracle where the test build has its header.
#if __has_include(<nlohmann/json.hpp>)
TEST(JsonWriter, WritesWhatAWholeDocumentPrints) {
    using json = nlohmann::ordered_json;
    const std::string texts[] = {
        "plain",
        "",
        "quote \" and \\ back",
        "\b\f\n\r\t\x01\x1f\x7f",
        "日本語 é",
        "\x80",
        "a\xC3",
        "\xC0\x80",
        "\xE0\x80\x80",
        "\xED\xA0\x80",
        "\xF4\x90\x80\x80",
        "\xF5x",
        "\xE6\x97",
        "\xE6\x97x",
        "\xF0\x9F\x98",
        "\xF0\x9F\x98\x80 ok",
        "\xC3\xA9\xC3",
        "\xFF\xFE",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string ours;
        AppendJsonString(ours, text);
        EXPECT_EQ(ours, json(text).dump(-1, ' ', false, json::error_handler_t::replace));
    }
    json whole;
    whole["name"] = "a\xFFz";
    whole["empty_list"] = json::array();
    whole["list"] = {1, json::array(), json::object(), nullptr, true};
    whole["object"] = {{"n", -5}, {"nested", {{"deep", json::array({"x"})}}}};
    std::ostringstream stream;
    {
        TJsonWriter out(stream);
        out.BeginObject();
        out.Key("name").String("a\xFFz");
        out.Key("empty_list").BeginArray();
        out.EndArray();
        out.Key("list").BeginArray();
        out.Int(1);
        out.BeginArray();
        out.EndArray();
        out.BeginObject();
        out.EndObject();
        out.Null();
        out.Bool(true);
        out.EndArray();
        out.Key("object").BeginObject();
        out.Key("n").Int(-5);
        out.Key("nested").BeginObject();
        out.Key("deep").BeginArray();
        out.String("x");
        out.EndArray();
        out.EndObject();
        out.EndObject();
        out.EndObject();
        out.Line();
    }
    EXPECT_EQ(stream.str(), whole.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}
#endif
