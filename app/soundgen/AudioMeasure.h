#pragma once
// AudioMeasure: what a clip sounds like, in numbers: its integrated loudness (ITU-R BS.1770: K-weighted,
// gated at -70 LUFS and 10 LU under the ungated level), the share of its energy in a band of
// frequencies, and how many notes start in it per second. tarnwick-soundgen sets the music's loudness
// with it and the tests check the rendered clips with it.

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace AudioMeasure {

struct Clip {
    int rate = 0;
    std::vector<float> samples;  // mono, full scale ±1
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// A 16-bit PCM mono WAV file as tarnwick-soundgen writes it.
inline Clip ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes.at(at + static_cast<size_t>(i)));
        return v;
    };
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 4) != "WAVE")
        throw std::runtime_error(file.string() + ": not a WAV file");
    Clip clip;
    clip.rate = static_cast<int>(u32(24));
    const size_t count = std::min<size_t>(u32(40), bytes.size() - 44) / 2;
    for (size_t i = 0; i < count; ++i) {
        const auto lo = static_cast<uint8_t>(bytes[44 + 2 * i]), hi = static_cast<uint8_t>(bytes[45 + 2 * i]);
        clip.samples.push_back(static_cast<float>(static_cast<int16_t>(hi << 8 | lo)) / 32768.0f);
    }
    return clip;
}

// One biquad section, run over a signal.
inline std::vector<double> Biquad(const std::vector<double>& x, const double b[3], const double a[3]) {
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        y[i] = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}

// Integrated loudness in LUFS (mono); -70 or lower for silence.
inline double Lufs(const std::vector<float>& samples, int rate) {
    constexpr double kPi = 3.14159265358979323846;
    std::vector<double> x(samples.begin(), samples.end());
    // The K-weighting's two stages, designed for this sample rate.
    {
        const double gain = 3.999843853973347, f0 = 1681.974450955533, q = 0.7071752369554196;
        const double k = std::tan(kPi * f0 / rate), vh = std::pow(10.0, gain / 20),
                     vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        const double b[3] = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0};
        const double a[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        x = Biquad(x, b, a);
    }
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(kPi * f0 / rate), a0 = 1 + k / q + k * k;
        const double b[3] = {1, -2, 1};
        const double a[3] = {1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
        x = Biquad(x, b, a);
    }
    const size_t block = static_cast<size_t>(0.4 * rate), step = static_cast<size_t>(0.1 * rate);
    std::vector<double> powers;
    for (size_t at = 0; at + block <= x.size(); at += step) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i) sum += x[i] * x[i];
        powers.push_back(sum / static_cast<double>(block));
    }
    auto loudness = [](double power) { return -0.691 + 10 * std::log10(std::max(power, 1e-20)); };
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (loudness(p) > gate) {
                sum += p;
                ++n;
            }
        return n ? sum / n : 0.0;
    };
    const double ungated = meanAbove(-70);
    if (ungated <= 0) return -70;
    return loudness(meanAbove(loudness(ungated) - 10));
}

inline void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * 3.14159265358979323846 / static_cast<double>(len);
        const std::complex<double> w(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t(1);
            for (size_t j = 0; j < len / 2; ++j) {
                const auto u = a[i + j], v = a[i + j + len / 2] * t;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                t *= w;
            }
        }
    }
}

// The share of the clip's energy between `low` and `high` Hz (Hann-windowed frames of 4096 samples).
inline double BandShare(const Clip& clip, double low, double high) {
    constexpr size_t kFrame = 4096;
    double in = 0, all = 0;
    for (size_t at = 0; at + kFrame <= clip.samples.size(); at += kFrame / 2) {
        std::vector<std::complex<double>> f(kFrame);
        for (size_t i = 0; i < kFrame; ++i)
            f[i] = clip.samples[at + i] *
                   (0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * static_cast<double>(i) / kFrame));
        Fft(f);
        for (size_t k = 1; k < kFrame / 2; ++k) {
            const double e = std::norm(f[k]), hz = static_cast<double>(k) * clip.rate / kFrame;
            all += e;
            if (hz >= low && hz <= high) in += e;
        }
    }
    return all > 0 ? in / all : 0;
}

// Notes started per second: 10 ms frames whose energy jumps to at least twice the frame before's and
// above a fortieth of the loudest frame's.
inline double OnsetsPerSecond(const Clip& clip) {
    const size_t frame = static_cast<size_t>(clip.rate / 100);
    std::vector<double> energy;
    for (size_t at = 0; at + frame <= clip.samples.size(); at += frame) {
        double e = 0;
        for (size_t i = at; i < at + frame; ++i) e += static_cast<double>(clip.samples[i]) * clip.samples[i];
        energy.push_back(e);
    }
    const double loudest = energy.empty() ? 0 : *std::max_element(energy.begin(), energy.end());
    int onsets = 0;
    for (size_t i = 1; i < energy.size(); ++i)
        if (energy[i] > 2 * energy[i - 1] && energy[i] > loudest / 40) ++onsets;
    return clip.seconds() > 0 ? onsets / clip.seconds() : 0;
}

}  // namespace AudioMeasure
