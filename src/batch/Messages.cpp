#include "batch/Messages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#ifdef _WIN32
#include "batch/RussianCatalogue.h"

#include <windows.h>
#else
#include <clocale>
#include <filesystem>
#include <libintl.h>
#include <system_error>
#endif

namespace elvix::batch {

namespace {

constexpr const char* Domain = "pipestrength";

#ifdef _WIN32
bool russian = false;

// The built-in catalogue's entry for a message, or nullptr.
const TCatalogueEntry* Find(const char* english) {
    for (std::size_t i = 0; i < RussianCatalogueSize; ++i)
        if (std::strcmp(RussianCatalogue[i].english, english) == 0) return &RussianCatalogue[i];
    return nullptr;
}

// The language the environment names first, as gettext reads it: LANGUAGE
// (a list), then LC_ALL, LC_MESSAGES, LANG; empty when none is set.
std::string EnvironmentLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string locale = value;
        if (locale == "C" || locale == "POSIX") return "C";
        const char* list = std::getenv("LANGUAGE");
        return list != nullptr && *list != '\0' ? std::string(list) : locale;
    }
    return {};
}
#endif

}  // namespace

int RussianPluralForm(unsigned long n) {
    if (n % 10 == 1 && n % 100 != 11) return 0;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return 1;
    return 2;
}

#ifdef _WIN32

void InitMessages(const char*) {
    const std::string language = EnvironmentLanguage();
    if (!language.empty()) russian = language.rfind("ru", 0) == 0;
    else russian = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN;
    // The messages are UTF-8; a console shows them as such.
    if (russian && GetConsoleOutputCP() != CP_UTF8) {
        static const UINT previous = GetConsoleOutputCP();
        if (SetConsoleOutputCP(CP_UTF8)) std::atexit([] { SetConsoleOutputCP(previous); });
    }
}

bool RussianMessages() { return russian; }

const char* Tr(const char* english) {
    if (!russian) return english;
    const TCatalogueEntry* e = Find(english);
    return e != nullptr && e->forms[0] != nullptr ? e->forms[0] : english;
}

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    if (!russian) return n == 1 ? singular : plural;
    const TCatalogueEntry* e = Find(singular);
    if (e == nullptr) return n == 1 ? singular : plural;
    const char* form = e->forms[RussianPluralForm(n)];
    return form != nullptr ? form : (n == 1 ? singular : plural);
}

#else

void InitMessages(const char* argv0) {
    // The messages' language and the characters the system's own texts
    // (strerror) are shown in; numbers keep the C locale's point.
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    // The catalogue beside the program (a build folder), or installed
    // under the program's prefix, or where the build installs it.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) self = std::filesystem::absolute(argv0 != nullptr ? argv0 : "", error);
    const std::filesystem::path dir = self.parent_path();
    std::string where = PIPESTRENGTH_LOCALEDIR;
    for (const std::filesystem::path& candidate :
         {dir / "locale", dir.parent_path() / "locale", dir.parent_path() / "share" / "locale"})
        if (std::filesystem::exists(candidate / "ru" / "LC_MESSAGES" / (std::string(Domain) + ".mo"), error)) {
            where = candidate.string();
            break;
        }
    bindtextdomain(Domain, where.c_str());
    bind_textdomain_codeset(Domain, "UTF-8");
}

const char* Tr(const char* english) { return dgettext(Domain, english); }

bool RussianMessages() { return std::strcmp(Tr("standard output"), "standard output") != 0; }

const char* TrN(const char* singular, const char* plural, unsigned long n) {
    return dngettext(Domain, singular, plural, n);
}

#endif

std::string Fmt(const char* message, std::initializer_list<std::string> args) {
    std::string out;
    for (const char* p = message; *p != '\0'; ++p) {
        if (*p == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<std::size_t>(p[1] - '1') < args.size()) {
            out += *(args.begin() + (p[1] - '1'));
            ++p;
        } else {
            out.push_back(*p);
        }
    }
    return out;
}

}  // namespace elvix::batch
