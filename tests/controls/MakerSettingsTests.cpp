/*
 * Checks that the maker's addresses come from the build settings and that help pages are formed
 * from the help host and the product name.
 */
#include "controls/MakerDetails.h"

#include <gtest/gtest.h>

using namespace velmora;

// Built with the maker's website https://maker.settings.test, the e-mail
// contact@settings.test and the help host https://help.settings.test.

TEST (MakerSettings, AddressesAreTheBuildSettings)
{
    EXPECT_EQ (maker::webAddress(), "https://maker.settings.test");
    EXPECT_EQ (maker::contactEmail(), "contact@settings.test");
    EXPECT_EQ (maker::helpHost(), "https://help.settings.test");
}

TEST (MakerSettings, EachProductsHelpPageLiesOnTheHelpHost)
{
    struct Case { const char* product; const char* page; };

    // The product name becomes part of the file name, and the exclamation mark of the last case is
    // dropped. Passing true to toString() keeps GET parameters, so an unexpected one would show
    // up.
    for (const auto& c : { Case { "Sibo", "https://help.settings.test/HelpManuals/Help-Sibo.cshtml" },
                           Case { "Squeezel", "https://help.settings.test/HelpManuals/Help-Squeezel.cshtml" },
                           Case { "Ceilor", "https://help.settings.test/HelpManuals/Help-Ceilor.cshtml" },
                           Case { "Zingo!", "https://help.settings.test/HelpManuals/Help-Zingo.cshtml" } })
        EXPECT_EQ (maker::helpPageFor (c.product).toString (true), c.page) << c.product;
}
