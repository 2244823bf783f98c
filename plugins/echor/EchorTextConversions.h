#pragma once

#include "frame/ParameterFactory.h"

/** How Echor's balance, cut-off and feedback parameters show their values to
    a host and read typed text back. All arithmetic is single precision, and a
    text without a number reads as 0 before the conversion.
*/
namespace echorText
{
    /** Wet/dry: 0 shows "-100" (wet only), 0.5 "0" (both at full level),
        1 "100" (dry only); typed numbers go back the same way.
    */
    velmora::parameters::TextConversion wetDry();

    /** The low-pass cut-off in kHz: 20 shows "20kHz"; "12.5kHz", "12.5 kHz"
        and "12.5" all read as 12.5.
    */
    velmora::parameters::TextConversion kilohertz();

    /** A factor as a percentage: 0.5 shows "50%"; "75%" and "75" read as 0.75. */
    velmora::parameters::TextConversion percent();
}
