#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmora::test
{

/** Counts the repaints a component asks for, without a display: installed as
    the component's cached image, which every repaint() of a visible component
    invalidates. While it is installed the component paints nothing of its
    own; remove() it before rendering.
*/
class RepaintProbe
{
public:
    explicit RepaintProbe (juce::Component& componentToWatch)
        : component (componentToWatch)
    {
        component.setVisible (true);
        auto image = std::make_unique<Recorder>();
        recorder = image.get();
        component.setCachedComponentImage (image.release());
    }

    ~RepaintProbe()    { remove(); }

    /** Repaints asked for since the last call. */
    int take()
    {
        const auto count = recorder != nullptr ? recorder->count : 0;

        if (recorder != nullptr)
            recorder->count = 0;

        return count;
    }

    void remove()
    {
        if (recorder != nullptr)
            component.setCachedComponentImage (nullptr);

        recorder = nullptr;
    }

private:
    struct Recorder final : public juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override                           { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override  { ++count; return true; }
        void releaseResources() override {}

        int count = 0;
    };

    juce::Component& component;
    Recorder* recorder = nullptr;
};

} // namespace velmora::test
