#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The "Active"/"Bypassed" button of the product's own "bypass" parameter,
    bound with a ButtonAttachment. It is made with the processor it belongs
    to but reads nothing of it.
*/
class ProductBypassButton : public juce::TextButton
{
public:
    explicit ProductBypassButton (juce::AudioProcessor& processorToBypass);
    ~ProductBypassButton() override;

    using juce::TextButton::clicked;
    void clicked() override;

    static constexpr juce::uint32 onColour = 0xff8b0000;        // dark red
    static constexpr juce::uint32 onTextColour = 0xffffffff;

private:
    void showState();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProductBypassButton)
};

/** The bypass button of a product's editor. */
template <class P>
using BypassTextButton = ProductBypassButton;

} // namespace velmora
