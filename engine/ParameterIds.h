#pragma once

// The id of every parameter in the "PARAMS" tree. Stored sessions and hosts know the parameters by these strings:
// never change one. Everything that reads or writes a parameter names it through these constants.
namespace qsParamId
{
// The main knobs, in knob order.
inline constexpr const char* rate = "rate";
inline constexpr const char* bits = "bits";
inline constexpr const char* crunch = "crunch";
inline constexpr const char* tone = "tone";
inline constexpr const char* verb = "verb";
inline constexpr const char* memory = "memory";
inline constexpr const char* disc = "disc";
inline constexpr const char* mix = "mix";

// The flip periods, flip index 0..6.
inline constexpr const char* fpitch = "fpitch";
inline constexpr const char* frev = "frev";
inline constexpr const char* fchop = "fchop";
inline constexpr const char* fstop = "fstop";
inline constexpr const char* fstut = "fstut";
inline constexpr const char* fhalf = "fhalf";
inline constexpr const char* fgate = "fgate";

// Flip options.
inline constexpr const char* fgrid = "fgrid";
inline constexpr const char* fsemi = "fsemi";
inline constexpr const char* fchopd = "fchopd";
inline constexpr const char* fstopl = "fstopl";
inline constexpr const char* fstutc = "fstutc";
inline constexpr const char* fgated = "fgated";
inline constexpr const char* ffeel = "ffeel";

// The on/off twins of the knobs and flips (onParamId of the id).
inline constexpr const char* rateOn = "rate_on";
inline constexpr const char* bitsOn = "bits_on";
inline constexpr const char* crunchOn = "crunch_on";
inline constexpr const char* toneOn = "tone_on";
inline constexpr const char* verbOn = "verb_on";
inline constexpr const char* memoryOn = "memory_on";
inline constexpr const char* discOn = "disc_on";
inline constexpr const char* mixOn = "mix_on";
inline constexpr const char* fpitchOn = "fpitch_on";
inline constexpr const char* frevOn = "frev_on";
inline constexpr const char* fchopOn = "fchop_on";
inline constexpr const char* fstopOn = "fstop_on";
inline constexpr const char* fstutOn = "fstut_on";
inline constexpr const char* fhalfOn = "fhalf_on";
inline constexpr const char* fgateOn = "fgate_on";

// Sticks.
inline constexpr const char* perfX = "perf_x";
inline constexpr const char* perfY = "perf_y";
inline constexpr const char* moodX = "mood_x";
inline constexpr const char* moodY = "mood_y";
inline constexpr const char* perfMix = "perf_mix";
inline constexpr const char* moodMix = "mood_mix";

// Switches, era, motion and quality.
inline constexpr const char* fxAll = "fx_all";
inline constexpr const char* era = "era";
inline constexpr const char* accurate = "accurate";
inline constexpr const char* memSync = "mem_sync";
inline constexpr const char* memDiv = "mem_div";
inline constexpr const char* memHz = "mem_hz";
inline constexpr const char* discSync = "disc_sync";
inline constexpr const char* discDiv = "disc_div";
inline constexpr const char* discHz = "disc_hz";
inline constexpr const char* motionBars = "motion_bars";
inline constexpr const char* flipAll = "flip_all";
inline constexpr const char* os = "os";
inline constexpr const char* alias = "alias";
inline constexpr const char* autoGain = "auto_gain";
inline constexpr const char* glide = "glide";
inline constexpr const char* glideY = "glide_y";
inline constexpr const char* eqOn = "eq_on";

// Compressor, limiter and the FILTER layer.
inline constexpr const char* compOn = "comp_on";
inline constexpr const char* compMode = "comp_mode";
inline constexpr const char* compAmt = "comp_amt";
inline constexpr const char* limOn = "lim_on";
inline constexpr const char* limCeil = "lim_ceil";
inline constexpr const char* moLayer = "mo_layer";
inline constexpr const char* moWater = "mo_water";
inline constexpr const char* moLoad = "mo_load";

// The six EQ bands' frequency, gain and width, band index 0..5.
inline constexpr const char* eqFrequency[6] { "eq1_f", "eq2_f", "eq3_f", "eq4_f", "eq5_f", "eq6_f" };
inline constexpr const char* eqGain[6] { "eq1_g", "eq2_g", "eq3_g", "eq4_g", "eq5_g", "eq6_g" };
inline constexpr const char* eqWidth[6] { "eq1_q", "eq2_q", "eq3_q", "eq4_q", "eq5_q", "eq6_q" };
} // namespace qsParamId
