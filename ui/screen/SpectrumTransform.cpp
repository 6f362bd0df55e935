#include "ui/screen/SpectrumTransform.h"

#include <algorithm>
#include <cmath>

SpectrumTransform::SpectrumTransform (int order)
{
    order = std::max (order, 3);
    blockSize = 1 << order;
    half = blockSize / 2;
    const auto h = (size_t) half;
    constexpr double twoPi = 6.283185307179586476925286766559;

    reversed.resize (h);
    const int bits = order - 1;

    for (int n = 0; n < half; ++n)
    {
        int r = 0;

        for (int b = 0; b < bits; ++b)
            r |= ((n >> b) & 1) << (bits - 1 - b);

        reversed[(size_t) n] = r;
    }

    // The twiddles of each pass sit side by side, so that a pass walks them in step with its butterflies.
    passCos.resize (h);
    passSin.resize (h);

    for (int length = 2; length <= half; length *= 2)
        for (int j = 0; j < length / 2; ++j)
        {
            const double angle = twoPi * j / length;
            passCos[(size_t) (length / 2 - 1 + j)] = (float) std::cos (angle);
            passSin[(size_t) (length / 2 - 1 + j)] = (float) -std::sin (angle);
        }

    splitCos.resize (h / 2 + 1);
    splitSin.resize (h / 2 + 1);

    for (int k = 0; k <= half / 2; ++k)
    {
        const double angle = twoPi * k / blockSize;
        splitCos[(size_t) k] = (float) std::cos (angle);
        splitSin[(size_t) k] = (float) -std::sin (angle);
    }

    re.resize (h);
    im.resize (h);
}

void SpectrumTransform::magnitudes (const float* block, float* out) noexcept
{
    const int m = half;
    float* const zr = re.data();
    float* const zi = im.data();

    // Even samples as the real parts, odd ones as the imaginary parts, in bit-reversed order.
    for (int n = 0; n < m; ++n)
    {
        const auto r = (size_t) reversed[(size_t) n];
        zr[r] = block[2 * n];
        zi[r] = block[2 * n + 1];
    }

    // The first two passes together: their twiddles are 1 and -i.
    for (int s = 0; s < m; s += 4)
    {
        const float b0r = zr[s] + zr[s + 1], b0i = zi[s] + zi[s + 1];
        const float b1r = zr[s] - zr[s + 1], b1i = zi[s] - zi[s + 1];
        const float b2r = zr[s + 2] + zr[s + 3], b2i = zi[s + 2] + zi[s + 3];
        const float b3r = zr[s + 2] - zr[s + 3], b3i = zi[s + 2] - zi[s + 3];
        zr[s] = b0r + b2r;      zi[s] = b0i + b2i;
        zr[s + 2] = b0r - b2r;  zi[s + 2] = b0i - b2i;
        zr[s + 1] = b1r + b3i;  zi[s + 1] = b1i - b3r;
        zr[s + 3] = b1r - b3i;  zi[s + 3] = b1i + b3r;
    }

    for (int length = 8; length <= m; length *= 2)
    {
        const int step = length / 2;
        const float* __restrict wr = passCos.data() + step - 1;
        const float* __restrict wi = passSin.data() + step - 1;

        for (int s = 0; s < m; s += length)
        {
            float* __restrict ar = zr + s;
            float* __restrict ai = zi + s;
            float* __restrict br = zr + s + step;
            float* __restrict bi = zi + s + step;

            for (int j = 0; j < step; ++j)
            {
                const float tr = br[j] * wr[j] - bi[j] * wi[j];
                const float ti = br[j] * wi[j] + bi[j] * wr[j];
                br[j] = ar[j] - tr;
                bi[j] = ai[j] - ti;
                ar[j] += tr;
                ai[j] += ti;
            }
        }
    }

    // Split the packed spectrum into the real block's: with E and O the spectra of the even and odd samples,
    // X[k] = E[k] + W^k O[k] and X[m - k] = conj (E[k] - W^k O[k]).
    out[0] = std::abs (zr[0] + zi[0]);

    for (int k = 1; k <= m / 2; ++k)
    {
        const float cr = zr[m - k], ci = -zi[m - k];
        const float er = 0.5f * (zr[k] + cr), ei = 0.5f * (zi[k] + ci);
        const float orr = 0.5f * (zi[k] - ci), oi = -0.5f * (zr[k] - cr);
        const float wr = splitCos[(size_t) k], wi = splitSin[(size_t) k];
        const float tr = wr * orr - wi * oi, ti = wr * oi + wi * orr;
        out[m - k] = std::sqrt ((er - tr) * (er - tr) + (ei - ti) * (ei - ti));
        out[k] = std::sqrt ((er + tr) * (er + tr) + (ei + ti) * (ei + ti));
    }
}
