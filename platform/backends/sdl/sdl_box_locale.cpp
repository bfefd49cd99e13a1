#include "platform/backends/sdl/sdl_box_locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include <langinfo.h>
#include <locale.h>

namespace platform::sdl {

namespace {

constexpr const char* Utf8Locale = "C.UTF-8";

// The character set of the locale the environment names, "" when it names none the system has.
std::string EnvironmentCharacterSet()
{
    const locale_t named = newlocale(LC_CTYPE_MASK, "", nullptr);
    if (named == nullptr) return {};
    const std::string set = nl_langinfo_l(CODESET, named);
    freelocale(named);
    return set;
}

bool SystemHas(const char* name)
{
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}

}  // namespace

void UseUtf8ForBoxes()
{
    if (EnvironmentCharacterSet() == "UTF-8" || !SystemHas(Utf8Locale)) return;
    const char* all = std::getenv("LC_ALL");
    setenv(all != nullptr && all[0] != '\0' ? "LC_ALL" : "LC_CTYPE", Utf8Locale, 1);
}

}  // namespace platform::sdl
