#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SpectroGram;

/** The two weighting switches of the display: "Pink" (pink weighting of the
    bands, on by default) and, under it, the low-end shelf of that weighting
    ("0db"/"+3db"), which is enabled only while "Pink" is on. Each writes its
    switch straight into the display whenever its state changes, by a click
    or through its parameter.
*/
class WeightingButtons : public juce::Component,
                         private juce::Button::Listener
{
public:
    explicit WeightingButtons (SpectroGram& display);
    ~WeightingButtons() override;

    void resized() override;

    std::unique_ptr<juce::TextButton> pinkButton;
    std::unique_ptr<juce::TextButton> shelfButton;

private:
    void buttonClicked (juce::Button* button) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WeightingButtons)
};
