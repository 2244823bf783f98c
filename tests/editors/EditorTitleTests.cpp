// Every window's title: the product name in a bold slanted face, as the
// platform has it. On Debian the default sans-serif family, DejaVu Sans, has
// no face called "Bold Italic" but one called "Bold Oblique"; the reference
// here is that face read straight from its file, so a title that falls back to
// the upright or the regular face differs from it.

#include "controls/StyledFont.h"
#include "editors/EditorFrame.h"

#include "support/EditorScene.h"
#include "support/PixelChecks.h"
#include "support/TestFonts.h"

#include <map>

namespace velmora::test
{

TEST (PlatformStyleName, TakesTheObliqueFacesWhereAFamilyHasNoItalicOnes)
{
    const juce::StringArray dejaVuSans { "Book", "Bold", "Bold Oblique", "ExtraLight", "Oblique" };
    const juce::StringArray withItalics { "Regular", "Bold", "Italic", "Bold Italic" };
    const juce::StringArray upright { "Book", "Bold" };

    struct Case { int flags; const juce::StringArray& styles; const char* name; };

    const auto boldItalic = juce::Font::bold | juce::Font::italic;

    for (const auto& c : { Case { boldItalic, dejaVuSans, "Bold Oblique" },
                           Case { juce::Font::italic, dejaVuSans, "Oblique" },
                           Case { juce::Font::bold, dejaVuSans, "Bold" },
                           Case { boldItalic, withItalics, "Bold Italic" },
                           Case { juce::Font::italic, withItalics, "Italic" },
                           Case { boldItalic, upright, "Bold" },           // bold at least
                           Case { juce::Font::italic, upright, "Italic" }, // nothing better: the name JUCE asks for
                           Case { boldItalic, juce::StringArray(), "Bold Italic" } })
        EXPECT_EQ (platformStyleName (c.flags, c.styles), c.name) << c.styles.joinIntoString (", ") << ", flags " << c.flags;
}

TEST (StyledFont, NamesTheFaceThisMachineHas)
{
    EXPECT_EQ (styledFont (25.0f, juce::Font::bold | juce::Font::italic).getTypefacePtr()->getStyle(), "Bold Oblique");
    EXPECT_EQ (styledFont (25.0f, juce::Font::italic).getTypefacePtr()->getStyle(), "Oblique");
    EXPECT_EQ (styledFont (20.0f, juce::Font::bold).getTypefacePtr()->getStyle(), "Bold");
    EXPECT_TRUE (styledFont (25.0f, juce::Font::bold | juce::Font::italic).isItalic());
    EXPECT_TRUE (styledFont (25.0f, juce::Font::bold | juce::Font::italic).isBold());
}

//==============================================================================
namespace
{
    /** "TM" right of the title's centre, by product. */
    const std::map<juce::String, int> trademarkOffsets {
        { "sibo", 42 }, { "squeezel", 65 }, { "ceilor", 46 }, { "thumpa", 50 }, { "zingo", 42 },
        { "pekko", 25 }, { "bandwick", 60 }, { "echor", 29 }, { "scopio", 70 }, { "swayla", 55 },
        { "standin", 40 },
    };
}

class EditorTitle : public ::testing::TestWithParam<BuiltProduct>
{
};

TEST_P (EditorTitle, IsTheProductNameInDejaVuSansBoldObliqueWithTheTrademarkBesideIt)
{
    const auto& product = GetParam();
    const auto offset = trademarkOffsets.find (product.target);
    ASSERT_NE (offset, trademarkOffsets.end()) << "no trademark offset for " << product.name;

    OpenedEditor opened (product);
    auto* frame = dynamic_cast<EditorFrame*> (opened.editor.get());
    ASSERT_NE (frame, nullptr);

    const auto image = render (*frame);
    const auto& title = frame->titleArea;
    const auto x = title.getX() + title.getWidth() / 2;
    const auto y = title.getY() + title.getHeight() / 2;

    EXPECT_TRUE (textsDrawnAt (image, { DrawnText (product.name, titleFace (25.0f), juce::Colour (0xffeeeeee), x, y + 7),
                                        DrawnText ("TM", plainFace (10.0f), juce::Colour (0xffc0c0c0), x + offset->second, y) },
                               juce::Colours::black, 1, 0, title));
}

INSTANTIATE_TEST_SUITE_P (EveryFramedProduct, EditorTitle, ::testing::ValuesIn (framedProducts()), ProductTestName());

} // namespace velmora::test
