/*
 * Turns a condition expression into a list of parts once, then answers for a device whether they
 * all hold. The constructor runs the text through Tokens and a Parser that looks one token ahead,
 * and lowers names, folds list items and scales percent bounds as it reads. Holds has to fold the
 * device's own fields with the same Lower and Language, because the comparisons themselves are
 * exact. Malformed text throws while the object is built, so Holds does not parse the expression
 * again. The percentile depends on nothing but the seed and the installation id, so a device keeps
 * its answer while its id stays.
 */
#include "platform/sdk/RemoteConfigCondition.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include <nettle/sha2.h>

namespace {

struct Token {
    enum Type { Word, Number, Text, Symbol, End } type;
    std::string text;
};

// A word takes in dots, so device.os is one token, and app.version.>= becomes the word
// "app.version." followed by the symbol ">=". The closing End token gives the parser something to
// look at after the last real token, even for an empty expression.
std::vector<Token> Tokens(const std::string& s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        // The character functions are undefined for negative values, which a plain char can hold
        // for bytes above 127, hence the cast.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
        } else if (c == '\'' || c == '"') {
            // A text runs to the next quote of the same kind, so double quotes can enclose an
            // apostrophe. There is no escape character.
            size_t end = s.find(static_cast<char>(c), i + 1);
            if (end == std::string::npos) throw RemoteConfigConditionError("a text is not closed");
            out.push_back({Token::Text, s.substr(i + 1, end - i - 1)});
            i = end + 1;
        } else if (std::isalpha(c) || c == '_') {
            size_t j = i;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_' || s[j] == '.')) ++j;
            out.push_back({Token::Word, s.substr(i, j - i)});
            i = j;
        } else if (std::isdigit(c)) {
            size_t j = i;
            while (j < s.size() && (std::isdigit(static_cast<unsigned char>(s[j])) || s[j] == '.')) ++j;
            out.push_back({Token::Number, s.substr(i, j - i)});
            i = j;
        } else {
            // Two characters are tried before one; otherwise "<=" would split into "<" and a lone
            // "=", which is refused.
            std::string two = s.substr(i, 2);
            if (two == "&&" || two == "==" || two == "!=" || two == "<=" || two == ">=") {
                out.push_back({Token::Symbol, two});
                i += 2;
            } else if (std::string("<>[](),").find(static_cast<char>(c)) != std::string::npos) {
                out.push_back({Token::Symbol, std::string(1, static_cast<char>(c))});
                ++i;
            } else {
                throw RemoteConfigConditionError("unexpected '" + std::string(1, static_cast<char>(c)) + "'");
            }
        }
    }
    out.push_back({Token::End, ""});
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Language(std::string s) {
    s = Lower(std::move(s));
    std::replace(s.begin(), s.end(), '_', '-');
    return s;
}

// Trailing zeros are dropped but one part stays: "1.10.0" gives {1, 10}, while "0.0" and an empty
// text give {0}. strtol stops at the first non-digit, so a part "3-beta" counts as 3.
std::vector<long> VersionParts(const std::string& v) {
    std::vector<long> parts;
    size_t start = 0;
    while (true) {
        size_t dot = v.find('.', start);
        // For the last part dot is npos; the count is then huge, and substr cuts it at the end of
        // the text.
        parts.push_back(std::strtol(v.substr(start, dot - start).c_str(), nullptr, 10));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    while (parts.size() > 1 && parts.back() == 0) parts.pop_back();
    return parts;
}

// The first unequal part decides: for 1.10 against 1.9 the leading ones match, then 10 against 9
// gives 1.
int CompareVersions(const std::string& a, const std::string& b) {
    std::vector<long> x = VersionParts(a), y = VersionParts(b);
    for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        long p = i < x.size() ? x[i] : 0, q = i < y.size() ? y[i] : 0;
        if (p != q) return p < q ? -1 : 1;
    }
    return 0;
}

// A cursor over the tokens. at_ cannot pass the End token, so it is a valid index at any time and
// reading on at the end yields End again.
class Parser {
public:
    explicit Parser(const std::string& text) : tokens_(Tokens(text)) {}

    const Token& Peek() const { return tokens_[at_]; }
    Token Next() {  // stays on the End token
        Token t = tokens_[at_];
        if (t.type != Token::End) ++at_;
        return t;
    }
    // The message quotes the current token, so a caller has to test with Peek and fail before it
    // consumes the token.
    [[noreturn]] void Fail(const std::string& expected) const {
        const Token& t = Peek();
        throw RemoteConfigConditionError("expected " + expected + ", not " +
                                         (t.type == Token::End ? std::string("the end") : "'" + t.text + "'"));
    }
    void Expect(const std::string& symbol) {
        if (!Accept(symbol)) Fail("'" + symbol + "'");
    }
    // Compares words as well as symbols, which is how in, between and and are read. A quoted text
    // is refused here, so 'and' in quotes cannot pass for the keyword.
    bool Accept(const std::string& symbol) {
        if (Peek().type == Token::Text || Peek().type == Token::End || Peek().text != symbol) return false;
        Next();
        return true;
    }
    std::string TextToken(const std::string& what) {
        if (Peek().type != Token::Text) Fail(what + " in quotes");
        return Next().text;
    }
    // The first item is read outside the loop, so an empty list is an error, and so is a comma
    // just before the closing bracket.
    std::vector<std::string> List(const std::string& what) {
        Expect("[");
        std::vector<std::string> list{TextToken(what)};
        while (Accept(",")) list.push_back(TextToken(what));
        Expect("]");
        return list;
    }
    // Gives the bound in the unit of MicroPercentile: 12.5 becomes 12500000.
    int64_t Percent() {
        if (Peek().type != Token::Number) Fail("a percentage from 0 to 100");
        std::string t = Next().text;
        char* end = nullptr;
        double d = std::strtod(t.c_str(), &end);
        // A Number token may hold several dots. For "1.2.3" strtod stops at the second dot, and
        // the character left at end exposes it.
        if (*end != '\0' || d < 0 || d > 100)
            throw RemoteConfigConditionError("'" + t + "' is not a percentage from 0 to 100");
        // Rounded, not cut: a decimal fraction is often inexact in binary, and cutting could lose
        // a millionth.
        return std::llround(d * 1e6);
    }

private:
    std::vector<Token> tokens_;
    size_t at_ = 0;
};

}  // namespace

bool RemoteConfigCondition::IsVersion(const std::string& text) {
    // The test for empty comes first because front and back need at least one character.
    if (text.empty() || text.front() == '.' || text.back() == '.' || text.find("..") != std::string::npos) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; });
}

// Each round of the loop reads one condition with its operands, and an accepted "&&" starts the
// next. After a trailing "&&" Next returns End, which is why the first check in the loop reports
// that case.
RemoteConfigCondition::RemoteConfigCondition(const std::string& expression) {
    Parser p(expression);
    do {
        Token t = p.Next();
        if (t.type != Token::Word) {
            throw RemoteConfigConditionError(t.type == Token::End
                                                 ? "the expression is empty or ends with '&&'"
                                                 : "'" + t.text + "' is not a condition this loader evaluates");
        }
        Part part{Kind::Constant, "", "", {}, false, 0, 0};
        if (t.text == "true" || t.text == "false") {
            part.constant = t.text == "true";
        } else if (t.text == "device.os") {
            part.kind = Kind::Os;
            if (p.Accept("=="))
                part.op = "==";
            else if (p.Accept("!="))
                part.op = "!=";
            else
                p.Fail("'==' or '!='");
            part.text = Lower(p.TextToken("an operating system"));
        } else if (t.text == "app.version" || t.text == "app.version.") {
            // app.version >= '1.2', or as a method: app.version.>=(['1.2'])
            const bool method = t.text.back() == '.';
            part.kind = Kind::Version;
            // Tokens are whole symbols, so "<" cannot match the start of "<=" and the order of
            // this list does not matter.
            for (const char* op : {"==", "!=", "<=", ">=", "<", ">"})
                if (p.Accept(op)) {
                    part.op = op;
                    break;
                }
            if (part.op.empty()) p.Fail("a comparison (==, !=, <, <=, >, >=)");
            if (method) {
                p.Expect("(");
                p.Expect("[");
                part.text = p.TextToken("a version");
                p.Expect("]");
                p.Expect(")");
            } else {
                // An unquoted 1.2.0 arrives as a single Number token and is accepted like a quoted
                // one.
                if (p.Peek().type != Token::Text && p.Peek().type != Token::Number) p.Fail("a version");
                part.text = p.Next().text;
            }
            if (!IsVersion(part.text))
                throw RemoteConfigConditionError("'" + part.text + "' is not a version such as '1.2.0'");
        } else if (t.text == "device.country" || t.text == "device.language") {
            const bool country = t.text == "device.country";
            part.kind = country ? Kind::Country : Kind::Language;
            part.op = "in";
            p.Expect("in");
            // Items are stored folded, so "pt_BR" becomes "pt-br", the form Holds gives the
            // device's language.
            for (const std::string& item : p.List(country ? "a country code" : "a language"))
                part.list.push_back(country ? Lower(item) : Language(item));
        } else if (t.text == "percent") {
            part.kind = Kind::Percent;
            if (p.Accept("(")) {
                part.text = p.TextToken("a seed");
                p.Expect(")");
            }
            if (p.Accept("<=")) {
                part.op = "<=";
                part.high = p.Percent();
            } else if (p.Accept("between")) {
                part.op = "between";
                part.low = p.Percent();
                p.Expect("and");
                part.high = p.Percent();
                // Equal bounds pass, yet such a range holds for no device, since the lower bound
                // is exclusive.
                if (part.low > part.high) throw RemoteConfigConditionError("the lower bound is above the upper bound");
            } else {
                p.Fail("'<=' or 'between'");
            }
        } else {
            throw RemoteConfigConditionError("'" + t.text + "' is not a condition this loader evaluates");
        }
        parts_.push_back(std::move(part));
    } while (p.Accept("&&"));
    // Catches what follows a finished condition without "&&", as in "true false".
    if (p.Peek().type != Token::End) p.Fail("'&&' or the end");
}

// Looks at the expression alone, so it is true even where an earlier part already makes the
// condition false.
bool RemoteConfigCondition::UsesPercent() const {
    return std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return p.kind == Kind::Percent; });
}

bool RemoteConfigCondition::Holds(const RemoteConfigDevice& device) const {
    for (const Part& part : parts_) {
        bool holds = false;
        switch (part.kind) {
            case Kind::Constant:
                holds = part.constant;
                break;
            case Kind::Os:
                // Both sides are truth values: for "!=" the right side is false, so the part holds
                // exactly when the names differ.
                holds = (Lower(device.os) == part.text) == (part.op == "==");
                break;
            case Kind::Version: {
                // The device's version does not go through IsVersion; an empty one compares as
                // version 0.
                const int c = CompareVersions(device.appVersion, part.text);
                holds = part.op == "=="   ? c == 0
                        : part.op == "!=" ? c != 0
                        : part.op == "<"  ? c < 0
                        : part.op == "<=" ? c <= 0
                        : part.op == ">"  ? c > 0
                                          : c >= 0;
                break;
            }
            case Kind::Country:
            case Kind::Language: {
                const std::string mine = part.kind == Kind::Country ? Lower(device.country) : Language(device.language);
                // Matches whole items: 'pt' in the list does not cover a device set to pt-BR.
                holds = std::find(part.list.begin(), part.list.end(), mine) != part.list.end();
                break;
            }
            case Kind::Percent: {
                // Without an id there is no percentile, so the condition fails even for percent <=
                // 100.
                if (device.installationId.empty()) return false;
                const int64_t p = MicroPercentile(part.text, device.installationId);
                // With between 10 and 20, a percentile of 10000000 is outside and 20000000 inside,
                // so neighbouring ranges never share a device.
                holds = part.op == "<=" ? p <= part.high : p > part.low && p <= part.high;
                break;
            }
        }
        if (!holds) return false;
    }
    return true;
}

uint32_t RemoteConfigCondition::MicroPercentile(const std::string& seed, const std::string& installationId) {
    // The seed changes the hash input, so one device gets unrelated percentiles under different
    // seeds and the same one wherever a seed is reused.
    const std::string hashed = seed.empty() ? installationId : seed + "." + installationId;
    sha256_ctx sha;
    sha256_init(&sha);
    sha256_update(&sha, hashed.size(), reinterpret_cast<const uint8_t*>(hashed.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&sha, sizeof digest, digest);
    uint64_t rest = 0;
    // Taking the remainder after each byte gives the same result as dividing the whole 256-bit
    // number. The remainder stays below 100000000, so times 256 it needs more than 32 bits but
    // fits easily in 64.
    for (uint8_t byte : digest) rest = (rest * 256 + byte) % 100000000u;
    return static_cast<uint32_t>(rest);
}
