// Every character of a text in content/ or in the code can be drawn with the fonts shipped in
// content/fonts: by DejaVu Sans (regular and bold) or, for what it lacks, by the WenQuanYi Micro Hei subset.
// When this fails after adding texts, rerun build-support/subset-fonts.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/render/TextAtlas.h"

namespace {

namespace fs = std::filesystem;

// The folders whose texts are drawn, as build-support/subset-fonts scans them.
const char* const kTextDirs[] = {"content", "platform",   "game",      "scenes",
                                 "app",     "essentials", "mediation", "engagement"};

// The characters beyond ASCII in UTF-8 text, each with `file` as where it was first seen. An invalid
// sequence reads as U+FFFD, which no shipped font draws, so it is reported.
void CollectBeyondAscii(const std::string& s, const std::string& file, std::map<char32_t, std::string>& found) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        const size_t extra = (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : 0;
        char32_t c = 0xFFFD;
        if (extra > 0 && i + extra < s.size()) {
            char32_t v = b & (0x3F >> extra);
            bool ok = true;
            for (size_t k = 1; ok && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(s[i + k]);
                ok = (next >> 6) == 2;
                v = (v << 6) | (next & 0x3F);
            }
            if (ok) c = v;
        }
        found.emplace(c, file);
        i += c == 0xFFFD ? 1 : extra + 1;
    }
}

// Every printable ASCII character (the texts use them all) and each character beyond ASCII of the texts,
// with the first file that uses it.
std::map<char32_t, std::string> TextCharacters(const fs::path& root) {
    std::map<char32_t, std::string> found;
    for (char32_t c = 0x20; c < 0x7F; ++c) found.emplace(c, "(ASCII)");
    for (const char* dir : kTextDirs) {
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".json" && ext != ".txt" && ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            CollectBeyondAscii(text.str(), fs::relative(entry.path(), root).string(), found);
        }
    }
    return found;
}

TEST(FontCoverage, ShippedFontsDrawEveryCharacterOfTheTexts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const TextAtlas::Fonts paths;
    TTF_Font* regular = TTF_OpenFont(paths.regular.c_str(), 16);
    TTF_Font* bold = TTF_OpenFont(paths.bold.c_str(), 16);
    TTF_Font* fallback = TTF_OpenFont(paths.fallback.c_str(), 16);
    for (auto [font, path] : {std::pair{regular, paths.regular}, {bold, paths.bold}, {fallback, paths.fallback}})
        EXPECT_TRUE(font) << path << " does not open: " << TTF_GetError() << " (run build-support/subset-fonts)";
    if (regular && bold && fallback) {
        const auto characters = TextCharacters(fs::path(TARNWICK_CONTENT_DIR).parent_path());
        EXPECT_GT(characters.size(), 95u) << "no characters beyond ASCII: the texts were not found";
        for (const auto& [c, file] : characters) {
            const bool inFallback = TTF_GlyphIsProvided32(fallback, static_cast<Uint32>(c)) != 0;
            const bool plain = TTF_GlyphIsProvided32(regular, static_cast<Uint32>(c)) != 0 || inFallback;
            const bool strong = TTF_GlyphIsProvided32(bold, static_cast<Uint32>(c)) != 0 || inFallback;
            EXPECT_TRUE(plain && strong) << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(c) << " in "
                                         << file << " has no glyph in the shipped fonts" << (plain ? " (bold)" : "")
                                         << "; run build-support/subset-fonts";
        }
    }
    for (TTF_Font* font : {regular, bold, fallback})
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

}  // namespace
