/*
 * Builds, on first use, one table of the parameter layouts and host behaviour expected of five
 * dynamics plugins. Each entry pairs a factory for the processor with its ordered parameter rows
 * and then the scalar expectations. A product's own rows pass through withSharedTail, so a change
 * there alters the expected layout of all five.
 */
#include "DynamicsProducts.h"

#include "CeilorAudioProcessor.h"
#include "SiboAudioProcessor.h"
#include "SqueezelAudioProcessor.h"
#include "ThumpaAudioProcessor.h"
#include "ZingoAudioProcessor.h"

namespace velmora::test
{

namespace
{
    // The skew is an exponent on the proportion of the range: (1 - 0.2511886) / (3.9810717 -
    // 0.2511886) = 0.20076, and 0.20076 to the power 0.4316939 is 0.5. Work it out again if either
    // end moves.
    constexpr float gainSkew = 0.4316939f;     // unity at mid-travel over -12..+12 dB

    // Zingo! writes its own gain rows instead: 0.25 to 4 with skew 0.365 puts unity at about 0.556
    // of the travel.
    ParameterRow gain (const char* id, const char* name, const char* label)
    {
        return { id, name, label, 0.2511886f, 3.9810717f, 0.001f, gainSkew, 1.0f, true };
    }

    /** Appends the four parameters every dynamics product ends with. */
    std::vector<ParameterRow> withSharedTail (std::vector<ParameterRow> rows, float dynamicsStart, float dynamicsEnd,
                                              float dynamicsInterval, float defaultMode)
    {
        // The default is fixed at 1.0, so the range passed in must contain 1.0. For Sibo and
        // Ceilor that is the top, for Thumpa and Zingo! the bottom.
        rows.push_back ({ "dynamics", "Dynamics", "", dynamicsStart, dynamicsEnd, dynamicsInterval, 1.0f, 1.0f, true });
        // A skew above 1 spreads out the upper end: mid-travel lies near 0.891, about -1 dB.
        rows.push_back ({ "hostmeter", "Host Meter", "", 0.0177828f, 1.0f, 0.001f, 5.919467f, 1.0f, false });
        rows.push_back ({ "mode", "Mode Select", "", 0.0f, 1.0f, 1.0f, 1.0f, defaultMode, true });
        rows.push_back ({ "bypass", "Plugin Bypass", "", 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, true });
        return rows;
    }

    // The table stores this function rather than a processor, so building the table constructs
    // none, and each call hands the caller a new one to own.
    template <class Processor>
    std::unique_ptr<DynamicsFrame> make()    { return std::make_unique<Processor>(); }
}

const std::vector<DynamicsProduct>& dynamicsProducts()
{
    // Entries are filled by position, so their order must follow the members of DynamicsProduct.
    // The last two flags are both bool: swapping them still compiles.
    static const std::vector<DynamicsProduct> products {
        { "Sibo", make<SiboAudioProcessor>,
          withSharedTail ({ gain ("inputgain", "Input Gain", "db"),
                            gain ("outputgain", "Output Gain", "db"),
                            { "threshold", "Threshold", "db", 0.005f, 0.25f, 0.0001f, 0.5f, 0.0630957f, true },
                            { "highpasshz", "HighPass Hz", "Hz", 3.0f, 9.0f, 0.001f, 1.0f, 4.5f, true },
                            { "depth", "Depth", "db", 1.0f, 10.0f, 0.01f, 1.0f, 3.0f, true } },
                          0.1778279f, 1.0f, 0.01f, 0.0f),
          0, 20, 5, 1.0 / 3.0, 0.0f, HistoryOnReset::resetAll, true, true },

        { "Squeezel", make<SqueezelAudioProcessor>,
          withSharedTail ({ gain ("inputgain", "Input Gain", "db"),
                            gain ("outputgain", "Output Gain", "db"),
                            { "threshold", "Threshold", "db", 0.02f, 0.25f, 0.0001f, 0.5f, 0.1258925f, true },
                            { "articulate", "Articulate", "db", 0.25f, 1.0f, 0.0001f, 0.5f, 0.2511886f, true },
                            { "ratio", "Ratio", "", 2.0f, 6.0f, 0.01f, 1.0f, 3.0f, true } },
                          0.125f, 2.0f, 0.001f, 0.0f),
          1, 20, 4, 1.0 / 3.0, 0.0f, HistoryOnReset::resetAll, true, true },

        { "Ceilor", make<CeilorAudioProcessor>,
          withSharedTail ({ gain ("inputgain", "Input Gain", "dB"),
                            gain ("outputgain", "Output Gain", "dB"),
                            { "threshold", "Threshold", "dB", 0.25f, 1.0f, 0.0001f, 0.5f, 0.7943282f, true } },
                          0.25f, 1.0f, 0.001f, 1.0f),
          1, 10, 2, 0.44444444444, 0.0f, HistoryOnReset::keepAll, true, false },

        { "Thumpa", make<ThumpaAudioProcessor>,
          withSharedTail ({ gain ("inputgain", "Input Gain", "db"),
                            gain ("outputgain", "Output Gain", "db"),
                            { "threshold", "Threshold", "db", 0.03162278f, 0.5011872f, 0.0001f, 0.5f, 0.12589253f, true },
                            { "lowpasshz", "LowPass Hz", "Hz", 1.0f, 20.0f, 0.001f, 1.0f, 20.0f, true } },
                          1.0f, 3.0f, 0.01f, 0.0f),
          1, 20, 4, 1.0 / 3.0, 1.0f, HistoryOnReset::keepCurrent, true, true },

        { "Zingo!", make<ZingoAudioProcessor>,
          withSharedTail ({ { "inputgain", "Input Gain", "", 0.25f, 4.0f, 0.0001f, 0.365f, 1.0f, true },
                            { "outputgain", "Output Gain", "", 0.25f, 4.0f, 0.0001f, 0.365f, 1.0f, true },
                            { "threshold", "Threshold", "", 0.125f, 0.5f, 0.0001f, 0.5f, 0.2511886f, true } },
                          1.0f, 4.0f, 0.0001f, 1.0f),
          1, 10, 4, 1.0 / 3.0, 0.0f, HistoryOnReset::keepAll, false, true },
    };

    return products;
}

} // namespace velmora::test
