#pragma once

#include "SliderLookAndFeel.h"

namespace velmora
{

/** Owns the one SliderLookAndFeel of the module and makes it the default
    look-and-feel while it exists. Editors hold it through a
    juce::SharedResourcePointer as their first member: the first editor opened
    creates it, the last one closed deletes it and JUCE's default returns.
*/
struct SharedSliderLookAndFeel
{
    SharedSliderLookAndFeel()     { juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel); }
    ~SharedSliderLookAndFeel()    { juce::LookAndFeel::setDefaultLookAndFeel (nullptr); }

    SliderLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE (SharedSliderLookAndFeel)
};

} // namespace velmora
