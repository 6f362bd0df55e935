# DSP building blocks.
