// The README's command list and the man page's SCRIPT COMMANDS say what the driver's table says:
// every form of every command, and nothing the table does not have.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_driver.hpp"

namespace purrlens {
namespace {

using Forms = std::multiset<std::string>;

// A file of the sources, found from the assets folder at their top.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::filesystem::path(PURRLENS_ASSETS_DIR) / ".." / relative);
    EXPECT_TRUE(in) << relative;
    return {std::istreambuf_iterator<char>(in), {}};
}

Forms TableForms() {
    Forms forms;
    for (const DriverCommand& c : DriverCommands())
        for (std::string_view form : c.forms) forms.emplace(form);
    return forms;
}

// The backquoted forms that open each bullet between the README's markers:
// "- `pause`, `resume`: ..." documents "pause" and "resume".
Forms ReadmeForms(const std::string& readme) {
    const auto begin = readme.find("<!-- driver-commands -->");
    const auto end = readme.find("<!-- /driver-commands -->");
    if (begin == std::string::npos || end == std::string::npos || end < begin) {
        ADD_FAILURE() << "README.md has no driver-commands markers";
        return {};
    }
    Forms forms;
    std::istringstream lines(readme.substr(begin, end - begin));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("- `", 0) != 0) continue;
        std::size_t pos = 2;
        while (pos < line.size() && line[pos] == '`') {
            const auto close = line.find('`', pos + 1);
            if (close == std::string::npos) break;
            forms.insert(line.substr(pos + 1, close - pos - 1));
            pos = close + 1;
            if (line.compare(pos, 3, ", `") != 0) break;
            pos += 2;
        }
    }
    return forms;
}

// Roff's escapes as plain text.
std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
        } else if (text[i + 1] == '-') {
            out += '-';
            ++i;
        } else if (text[i + 1] == 'f' && i + 2 < text.size()) {
            i += 2;  // a font change
        } else if (text.compare(i + 1, 3, "(rs") == 0) {
            out += '\\';
            i += 3;
        } else if (text[i + 1] == '&') {
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A line as the reader sees it: the font macros join their arguments (.B and .I with spaces,
// the alternating ones such as .BI without).
std::string RoffText(const std::string& line) {
    if (line.empty() || line[0] != '.') return Unescape(line);
    std::istringstream in(line);
    std::string macro;
    in >> macro;
    const bool alternating = macro.size() == 3;
    std::vector<std::string> words;
    std::string rest;
    std::getline(in, rest);
    for (std::size_t i = 0; i < rest.size();) {
        if (rest[i] == ' ') {
            ++i;
        } else if (rest[i] == '"') {
            const auto close = rest.find('"', i + 1);
            words.push_back(rest.substr(i + 1, close - i - 1));
            i = close == std::string::npos ? rest.size() : close + 1;
        } else {
            const auto space = rest.find(' ', i);
            words.push_back(rest.substr(i, space - i));
            i = space == std::string::npos ? rest.size() : space;
        }
    }
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i > 0 && !alternating ? " " : "") + words[i];
    return Unescape(text);
}

// The tag lines of the SCRIPT COMMANDS section; a tag may give several forms with " / " between.
Forms ManPageForms(const std::string& page) {
    Forms forms;
    std::istringstream lines(page);
    bool inSection = false, tagNext = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(".SH", 0) == 0) {
            inSection = line == ".SH SCRIPT COMMANDS";
            continue;
        }
        if (!inSection) continue;
        if (line == ".TP") {
            tagNext = true;
            continue;
        }
        if (!tagNext) continue;
        tagNext = false;
        const std::string tag = RoffText(line);
        for (std::size_t from = 0;;) {
            const auto slash = tag.find(" / ", from);
            forms.insert(tag.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 3;
        }
    }
    return forms;
}

TEST(DriverCommandsDocs, TheRoffReaderJoinsFontsAsTheReaderSeesThem) {
    const struct {
        std::string line, text;
    } cases[] = {
        {R"(.BI until\-scene " NAME " [ SECONDS ])", "until-scene NAME [SECONDS]"},
        {R"(.BI put " KEY " int | float | text " VALUE")", "put KEY int|float|text VALUE"},
        {R"(.BR pause " / " resume)", "pause / resume"},
        {".B ads shown", "ads shown"},
        {R"(.BI "clock +" SECONDS " / clock \-" SECONDS)", "clock +SECONDS / clock -SECONDS"},
        {R"(plain \fBbold\fR and \(rsn)", "plain bold and \\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(RoffText(c.line), c.text) << c.line;
}

TEST(DriverCommandsDocs, TheReadmeListsEveryFormOfTheTableAndNothingElse) {
    EXPECT_EQ(ReadmeForms(ReadSource("README.md")), TableForms());
}

TEST(DriverCommandsDocs, TheManPageListsEveryFormOfTheTableAndNothingElse) {
    EXPECT_EQ(ManPageForms(ReadSource("dist/linux/purrlens.6.in")), TableForms());
}

}  // namespace
}  // namespace purrlens
