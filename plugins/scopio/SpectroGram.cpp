/*
 * Turns frames into band levels and draws them as bars on both sides of a centre column.
 * analyseFrame() refreshes the levels and paint() draws whatever the last analysis left, so a
 * repaint between frames needs no new transform. Both run on the message thread and share the
 * analysis without a lock. Clicks change only the label set and the frozen flag, which the next
 * paint or frame picks up.
 */
#include "SpectroGram.h"
#include "ScopioAudioProcessor.h"

SpectroGram::SpectroGram (ScopioAudioProcessor& processorToShow, juce::AudioProcessorValueTreeState& state)
    : processor (processorToShow),
      valueTreeState (state)
{
    setOpaque (true);
}

SpectroGram::~SpectroGram() = default;

//==============================================================================
void SpectroGram::analyseFrame (scopio::AnalysisFrame& frame)
{
    if (frozen)
        return;

    // Read again for each analysed frame, so a new sample rate or Response setting takes effect
    // with the next one.
    sampleRate = processor.currentSampleRate;
    decayFactor = valueTreeState.getRawParameterValue (ScopioAudioProcessor::responseId)->load();
    analysis.analyse (frame, processor.forwardFFT, sampleRate, decayFactor);
}

float SpectroGram::toDecibels (float level) noexcept
{
    return juce::Decibels::gainToDecibels (level, -100.0f);
}

juce::Colour SpectroGram::barColour (float decibels, float level, float bandMinDb, float bandMaxDb) noexcept
{
    // Hue falls linearly from the minimum to the maximum: with limits of -50 and -9, a level of
    // -29.5 dB is halfway and gives 0.33, green. The limits must differ, as their distance is the
    // divisor. Level times 100 reaches full brightness at 0.01, which is -40 dB.
    constexpr auto blue = 0.6666666f;
    const auto hue = juce::jlimit (0.0f, blue, blue - (decibels - bandMinDb) * blue / (bandMaxDb - bandMinDb));
    return juce::Colour (hue, 1.0f, level * 100.0f, (juce::uint8) 191);
}

//==============================================================================
void SpectroGram::paint (juce::Graphics& g)
{
    using scopio::BandLayout;

    g.fillAll (juce::Colours::black);

    bandMinDb = toDecibels (valueTreeState.getRawParameterValue (ScopioAudioProcessor::bandLimitMinId)->load());
    bandMaxDb = toDecibels (valueTreeState.getRawParameterValue (ScopioAudioProcessor::bandLimitMaxId)->load());

    const auto numBands = analysis.getNumBands();
    const auto width = (float) getWidth(), height = (float) getHeight();
    // With no bands the loop below draws nothing; the second case only avoids a division by zero.
    const auto bandHeight = numBands > 0 ? height / (float) numBands : height;
    // A width of 412 gives 16 here, so columnLeft is 190 and one decibel takes 1.9 pixels.
    const auto halfColumn = width * 0.07767f * 0.5f;
    const auto columnLeft = (width - 2.0f * halfColumn) * 0.5f;     // also the room for each side's bars
    const auto columnRight = width / 2.0f + halfColumn;
    const auto pixelsPerDb = columnLeft / 100.0f;

    // The -12 to -60 dB marks on both sides; they show through the bars.
    g.setColour (juce::Colour (0xff808080));

    for (auto db : { 12, 24, 36, 48, 60 })
        g.fillRect (juce::Rectangle<float> (columnLeft - (float) (100 - db) * pixelsPerDb, 0.0f, 1.0f, height));

    for (auto db : { 12, 24, 36, 48, 60 })
        g.fillRect (juce::Rectangle<float> (columnRight + (float) (100 - db) * pixelsPerDb, 0.0f, 1.0f, height));

    juce::Path leftOutline, rightOutline;
    leftOutline.startNewSubPath (width / 2.0f - halfColumn, height);
    rightOutline.startNewSubPath (columnRight, height);

    g.setFont (juce::Font (halfColumn / 1.6f));
    const auto& labels = labelSet == 0 ? BandLayout::upperEdgesHz : BandLayout::labelsHz;

    for (int band = 0; band < numBands; ++band)
    {
        g.setColour (juce::Colours::white);
        g.drawSingleLineText (juce::String (labels[(size_t) band]), (int) (width / 2.0f),
                              (int) (height - (float) band * bandHeight - 3.0f), juce::Justification::centred);

        const auto leftLevel = analysis.getBandLevel (0, band), rightLevel = analysis.getBandLevel (1, band);
        const auto leftDb = toDecibels (leftLevel), rightDb = toDecibels (rightLevel);
        // The -100 dB floor keeps the length from going negative; -40 dB at 1.9 pixels per decibel
        // gives 60 * 1.9 = 114.
        const auto leftLength = (leftDb + 100.0f) * pixelsPerDb, rightLength = (rightDb + 100.0f) * pixelsPerDb;
        const auto leftEnd = columnLeft - leftLength;
        const auto top = height - (float) (band + 1) * bandHeight;

        // Only the lowest bar gets a vertical outer edge; from then on the outline slants from the
        // end of the bar below to the end of this one.
        if (band == 0)
        {
            leftOutline.lineTo (leftEnd, height);
            rightOutline.lineTo (columnRight + rightLength, height);
        }

        g.setColour (barColour (leftDb, leftLevel, bandMinDb, bandMaxDb));
        g.fillRect (juce::Rectangle<float> (leftEnd, top, leftLength, bandHeight));
        leftOutline.lineTo (leftEnd, top);

        g.setColour (barColour (rightDb, rightLevel, bandMinDb, bandMaxDb));
        g.fillRect (juce::Rectangle<float> (columnRight, top, rightLength, bandHeight));
        rightOutline.lineTo (columnRight + rightLength, top);
    }

    leftOutline.lineTo (width / 2.0f - halfColumn, 0.0f);
    rightOutline.lineTo (columnRight, 0.0f);

    g.setColour (juce::Colours::white);
    g.strokePath (leftOutline, juce::PathStrokeType (1.0f));
    g.strokePath (rightOutline, juce::PathStrokeType (1.0f));
}

void SpectroGram::mouseDown (const juce::MouseEvent& e)
{
    const auto centre = getWidth() / 2;

    // At a width of 412, x from 189 to 223 counts as the centre.
    if (centre - 18 < e.x && e.x < centre + 18)
        labelSet = 1 - labelSet;
    else
        frozen = ! frozen;
}
