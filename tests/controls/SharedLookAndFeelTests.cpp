/*
 * Checks how long the shared slider look lives as JUCE's default. Each editor holds a counted
 * pointer to one shared object: the first holder installs the look, further ones reuse it, and the
 * last to go restores JUCE's own default. The tests open and close small editors and compare the
 * default, the look of their controls and the number of holders.
 */
#include "controls/SharedSliderLookAndFeel.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace
{
    /** An editor as the suite builds them: the shared look first, then a control. */
    struct Editor : juce::Component
    {
        Editor()    { addAndMakeVisible (fader); }

        // Declared before the fader, so the look is in place before the control exists and is
        // released only after the control is gone.
        juce::SharedResourcePointer<SharedSliderLookAndFeel> sharedLookAndFeel;
        juce::Slider fader { juce::Slider::LinearVertical, juce::Slider::TextBoxAbove };
    };

    bool defaultIsTheSuiteLook()
    {
        return dynamic_cast<SliderLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    }

    bool defaultIsJuceOwn()
    {
        return dynamic_cast<juce::LookAndFeel_V4*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    }

    int holders()
    {
        // The temporary pointer counts itself, hence the - 1. With no editor open it creates the
        // shared object and drops it again at once, leaving 0.
        return juce::SharedResourcePointer<SharedSliderLookAndFeel>().getReferenceCount() - 1;
    }
}

TEST (SharedSliderLookAndFeelTest, JuceDefaultIsInPlaceWhileNoEditorIsOpen)
{
    EXPECT_TRUE (defaultIsJuceOwn());
    EXPECT_FALSE (defaultIsTheSuiteLook());
}

TEST (SharedSliderLookAndFeelTest, AnEditorMakesTheSuiteLookTheDefaultForItsControls)
{
    Editor editor;

    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editor.sharedLookAndFeel->lookAndFeel);
    EXPECT_EQ (&editor.fader.getLookAndFeel(), &editor.sharedLookAndFeel->lookAndFeel);
    EXPECT_EQ (holders(), 1);
}

// The parameter is true when the editor opened first also closes first.
class TwoEditorsTest : public ::testing::TestWithParam<bool>
{
};

TEST_P (TwoEditorsTest, ShareOneLookUntilTheLastCloses)
{
    const bool closeFirstOpenedFirst = GetParam();

    auto first = std::make_unique<Editor>();
    auto second = std::make_unique<Editor>();

    // Taken before either editor closes, so that the look can still be compared afterwards.
    auto* shared = &first->sharedLookAndFeel->lookAndFeel;
    EXPECT_EQ (&second->sharedLookAndFeel->lookAndFeel, shared);
    EXPECT_EQ (holders(), 2);

    auto& closing = closeFirstOpenedFirst ? first : second;
    auto& staying = closeFirstOpenedFirst ? second : first;

    closing.reset();

    EXPECT_EQ (holders(), 1);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), shared);
    EXPECT_EQ (&staying->fader.getLookAndFeel(), shared) << "the remaining editor keeps its look";

    staying.reset();

    EXPECT_EQ (holders(), 0);
    EXPECT_TRUE (defaultIsJuceOwn());
    EXPECT_FALSE (defaultIsTheSuiteLook());
}

INSTANTIATE_TEST_SUITE_P (EitherOrder, TwoEditorsTest, ::testing::Bool());

TEST (SharedSliderLookAndFeelTest, AnEditorOpenedAfterAllClosedGetsAFreshLook)
{
    {
        Editor editor;
    }

    ASSERT_TRUE (defaultIsJuceOwn());

    Editor reopened;
    EXPECT_TRUE (defaultIsTheSuiteLook());
    EXPECT_EQ (&reopened.fader.getLookAndFeel(), &reopened.sharedLookAndFeel->lookAndFeel);
    EXPECT_EQ (holders(), 1);
}
