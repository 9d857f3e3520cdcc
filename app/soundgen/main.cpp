// tarnwick-soundgen: synthesises the game's music loops and sound effects into WAV files (16-bit mono).
// The files in content/audio/ are its output; run it again after changing a sound:
//
//   tarnwick-soundgen content/audio
//
// Everything is made from a fixed seed, so the same source gives the same files. Music loops wrap their
// tails round to the start, so they loop without a click. The menu loops use only the notes C, E and G
// and the gameplay loops only D, F# and A (with drums), so a listener (and a test) tells them apart.
// The music is made for a phone's speaker: loops of about 20 s in sections that vary, every note and
// drum above 200 Hz, the race set at 150 beats a minute against the menu's 96, at -16 LUFS.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/soundgen/AudioMeasure.h"

namespace {

constexpr int kRate = 16000;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Adds `voice(t)` (t in seconds from the start of the sound) for `length` seconds at `start`; with
// `wrap` the part past the end continues at the buffer's start.
void Add(Buffer& out, double start, double length, bool wrap, const std::function<double(double)>& voice) {
    const int first = Samples(start);
    const int n = Samples(length);
    for (int i = 0; i < n; ++i) {
        int at = first + i;
        if (wrap) at %= static_cast<int>(out.size());
        if (at < 0 || at >= static_cast<int>(out.size())) continue;
        out[static_cast<size_t>(at)] += static_cast<float>(voice(static_cast<double>(i) / kRate));
    }
}

// Attack then exponential decay.
double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

double Triangle(double phase) { return 2.0 * std::abs(2.0 * (phase - std::floor(phase + 0.5))) - 1.0; }

std::mt19937 noiseSource(20261223);
double Noise() { return std::uniform_real_distribution<double>(-1, 1)(noiseSource); }

void Tone(Buffer& out, double start, double length, double freq, double gain, double attack, double decay, bool wrap,
          double harmonics = 0.3) {
    Add(out, start, length, wrap, [=](double t) {
        const double body = std::sin(2 * kPi * freq * t) + harmonics * std::sin(4 * kPi * freq * t);
        return gain * Envelope(t, attack, decay) * body;
    });
}

void Kick(Buffer& out, double start, double gain) {
    Add(out, start, 0.25, true, [=](double t) {
        const double freq = 50 + 110 * std::exp(-t / 0.03);
        return gain * std::exp(-t / 0.09) * std::sin(2 * kPi * freq * t);
    });
}

// Scales the sound to `peak` of full scale, times the headroom that keeps the music and a few effects
// playing together from clipping.
void Normalise(Buffer& b, float peak) {
    constexpr float kHeadroom = 0.6f;
    peak *= kHeadroom;
    float most = 0;
    for (float s : b) most = std::max(most, std::abs(s));
    if (most > 0)
        for (float& s : b) s *= peak / most;
}

void Write(const std::filesystem::path& file, const Buffer& b) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : b) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::printf("%s  %.2f s\n", file.string().c_str(), static_cast<double>(b.size()) / kRate);
}

// A music loop at the loudness the game plays music at (-16 LUFS, integrated), its peaks kept under full
// scale by a soft limiter where they would go over.
void Master(Buffer& b) {
    constexpr double kTarget = -16;
    for (int pass = 0; pass < 4; ++pass) {
        const double gain = std::pow(10.0, (kTarget - AudioMeasure::Lufs(b, kRate)) / 20);
        for (float& s : b) s = static_cast<float>(std::tanh(s * gain * 1.1) / 1.1);
    }
}

// A short noise burst through a band-pass round `centre` Hz (a snare's rattle, a shaker).
void Rattle(Buffer& out, double start, double length, double centre, double gain, double decay) {
    // Two one-pole filters: a low-pass at twice the centre less one at half of it.
    const double a1 = std::exp(-2 * kPi * centre * 2 / kRate), a2 = std::exp(-2 * kPi * centre / 2 / kRate);
    double l1 = 0, l2 = 0;
    Add(out, start, length, true, [=](double t) mutable {
        const double n = Noise();
        l1 = (1 - a1) * n + a1 * l1;
        l2 = (1 - a2) * n + a2 * l2;
        return gain * std::exp(-t / decay) * (l1 - l2) * 3;
    });
}

// A drum a phone's speaker can play: a pitched knock that falls from 420 to 220 Hz.
void Tom(Buffer& out, double start, double gain) {
    Add(out, start, 0.22, true, [=](double t) {
        const double phase = 2 * kPi * (220 * t + 200 * 0.03 * (1 - std::exp(-t / 0.03)));
        return gain * std::exp(-t / 0.08) * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    });
}

// A section of a loop: its pattern of notes (0 rests), one per step, and how the steps are voiced.
struct Section {
    std::vector<int> notes;
    std::vector<int> pad;  // held through the section
};

// Menu: soft arpeggios over held chords at 96 beats a minute, 32 beats in four sections that vary the
// pattern and the register; C E G only, every note above 250 Hz.
Buffer MenuLoop(const std::vector<Section>& sections) {
    constexpr double beat = 0.625, step = beat / 2;
    size_t steps = 0;
    for (const Section& s : sections) steps += s.notes.size();
    Buffer b(static_cast<size_t>(Samples(step * static_cast<double>(steps))), 0);
    double at = 0;
    for (const Section& s : sections) {
        const double length = step * static_cast<double>(s.notes.size());
        for (int note : s.pad) Tone(b, at, length + 0.5, Note(note), 0.08, 0.4, 3.0, true, 0.5);
        for (size_t i = 0; i < s.notes.size(); ++i)
            if (s.notes[i] > 0)
                Tone(b, at + static_cast<double>(i) * step, 1.4, Note(s.notes[i]), 0.26, 0.01, 0.4, true, 0.45);
        at += length;
    }
    for (size_t i = 0; i < steps; i += 4) Rattle(b, static_cast<double>(i) * step + beat, 0.12, 3000, 0.05, 0.03);
    Master(b);
    return b;
}

// Gameplay: a driving bass line in the speaker's range, a quick lead and drums at 150 beats a minute,
// 48 beats in sections that change the riff; D F# A only.
Buffer GameplayLoop(const std::vector<Section>& sections) {
    constexpr double beat = 0.4, step = beat / 2;
    size_t steps = 0;
    for (const Section& s : sections) steps += s.notes.size();
    Buffer b(static_cast<size_t>(Samples(step * static_cast<double>(steps))), 0);
    double at = 0;
    for (const Section& s : sections) {
        for (size_t i = 0; i < s.notes.size(); ++i) {
            const double when = at + static_cast<double>(i) * step;
            if (i % 2 == 0) {
                const int bass = s.pad[(i / 2) % s.pad.size()];
                Tone(b, when, beat, Note(bass), 0.3, 0.004, 0.14, true, 0.9);
                Tom(b, when, i % 4 == 0 ? 0.45 : 0.3);
            }
            if (i % 4 == 2) Rattle(b, when, 0.15, 1800, 0.35, 0.05);
            Rattle(b, when + step / 2, 0.05, 3200, 0.08, 0.012);
            if (s.notes[i] > 0) Tone(b, when, 0.3, Note(s.notes[i]), 0.2, 0.004, 0.09, true, 0.35);
        }
        at += step * static_cast<double>(s.notes.size());
    }
    Master(b);
    return b;
}

Buffer Effect(double seconds) { return Buffer(static_cast<size_t>(Samples(seconds)), 0); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick-soundgen OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    try {
        // C E G only, from E4 (64) up: C4 60 is the lowest pad note, C5 72, E5 76, G5 79, C6 84.
        const std::vector<int> lowPad{60, 64, 67}, highPad{64, 67, 72};
        Write(dir / "menu_dawn.wav",
              MenuLoop({{{72, 76, 79, 76, 72, 76, 79, 84, 72, 76, 79, 76, 79, 76, 72, 67}, lowPad},
                        {{76, 79, 84, 79, 76, 79, 84, 88, 84, 79, 76, 79, 76, 72, 76, 0}, highPad},
                        {{79, 0, 76, 72, 79, 0, 76, 72, 84, 0, 79, 76, 84, 79, 76, 72}, lowPad},
                        {{72, 67, 72, 76, 79, 76, 72, 76, 84, 79, 76, 72, 76, 72, 67, 0}, highPad}}));
        Write(dir / "menu_harbour.wav",
              MenuLoop({{{67, 72, 76, 72, 67, 72, 76, 79, 76, 72, 67, 72, 76, 79, 84, 79}, highPad},
                        {{76, 0, 79, 0, 84, 0, 79, 76, 72, 0, 76, 0, 79, 76, 72, 67}, lowPad},
                        {{84, 79, 76, 79, 84, 88, 84, 79, 76, 79, 76, 72, 67, 72, 76, 0}, highPad},
                        {{72, 76, 72, 67, 72, 76, 79, 76, 72, 76, 79, 84, 79, 76, 72, 0}, lowPad}}));
        // D F# A only: bass D4 62, F#4 66, A4 69 (none under 290 Hz); lead D5 74, F#5 78, A5 81, D6 86.
        const std::vector<int> drive{62, 62, 69, 62}, lift{66, 66, 69, 74}, turn{69, 66, 62, 69};
        Write(dir / "race_sprint.wav",
              GameplayLoop({{{74, 78, 81, 78, 74, 0, 81, 0, 86, 81, 78, 81, 74, 0, 78, 0}, drive},
                            {{74, 78, 81, 86, 81, 78, 74, 0, 78, 81, 78, 74, 0, 81, 0, 86}, drive},
                            {{81, 0, 81, 86, 81, 0, 78, 81, 86, 0, 86, 81, 78, 81, 86, 0}, lift},
                            {{86, 81, 78, 74, 78, 81, 86, 0, 81, 78, 74, 78, 81, 0, 74, 0}, lift},
                            {{78, 78, 81, 81, 86, 86, 81, 78, 74, 0, 74, 78, 81, 0, 78, 74}, turn},
                            {{74, 0, 78, 0, 81, 0, 86, 0, 81, 78, 81, 86, 81, 78, 74, 0}, drive}}));
        Write(dir / "race_rush.wav",
              GameplayLoop({{{81, 0, 81, 78, 74, 78, 81, 86, 81, 0, 78, 0, 74, 78, 74, 0}, turn},
                            {{86, 0, 86, 81, 78, 81, 86, 81, 78, 74, 78, 81, 74, 0, 74, 0}, drive},
                            {{74, 74, 78, 78, 81, 81, 86, 86, 81, 81, 78, 78, 74, 0, 74, 0}, lift},
                            {{81, 86, 81, 78, 81, 86, 81, 78, 74, 78, 74, 0, 78, 81, 86, 0}, turn},
                            {{86, 0, 81, 0, 78, 0, 74, 0, 78, 81, 86, 81, 78, 74, 78, 0}, drive},
                            {{74, 78, 81, 86, 86, 81, 78, 74, 81, 0, 81, 0, 86, 0, 86, 0}, lift}}));

        // The form change: a quick upward blip.
        Buffer pop = Effect(0.12);
        Add(pop, 0, 0.12, false, [](double t) {
            const double freq = 320 + 900 * t / 0.12;
            return 0.8 * Envelope(t, 0.004, 0.04) * std::sin(2 * kPi * freq * t);
        });
        Normalise(pop, 0.8f);
        Write(dir / "pop.wav", pop);

        // The barrier bursting: a thump and splintering noise.
        Buffer crunch = Effect(0.45);
        Kick(crunch, 0, 0.9);
        Add(crunch, 0, 0.45, false,
            [](double t) { return 0.6 * std::exp(-t / 0.09) * Noise() * (0.6 + 0.4 * std::sin(2 * kPi * 37 * t)); });
        Normalise(crunch, 0.85f);
        Write(dir / "barrier_crunch.wav", crunch);

        // An enemy falling: a falling buzz.
        Buffer enemy = Effect(0.35);
        Add(enemy, 0, 0.35, false, [](double t) {
            const double freq = 620 - 1300 * t;
            return 0.5 * Envelope(t, 0.005, 0.12) * (std::sin(2 * kPi * freq * t) > 0 ? 1.0 : -1.0);
        });
        Normalise(enemy, 0.6f);
        Write(dir / "enemy_down.wav", enemy);

        // A key: a bright two-note chime.
        Buffer key = Effect(0.4);
        Add(key, 0, 0.4, false, [](double t) { return 0.5 * Envelope(t, 0.003, 0.1) * Triangle(Note(88) * t); });
        Add(key, 0.08, 0.32, false, [](double t) { return 0.5 * Envelope(t, 0.003, 0.12) * Triangle(Note(95) * t); });
        Normalise(key, 0.7f);
        Write(dir / "key_chime.wav", key);

        // The reward box filling: one short tick per step (its length is the time between steps).
        Buffer tick = Effect(0.05);
        Tone(tick, 0, 0.05, 1800, 0.6, 0.001, 0.008, false, 0);
        Normalise(tick, 0.5f);
        Write(dir / "fill_tick.wav", tick);

        // The multiplier needle entering a zone: a wood-block knock.
        Buffer knock = Effect(0.08);
        Tone(knock, 0, 0.08, 1150, 0.7, 0.001, 0.018, false, 0.5);
        Normalise(knock, 0.6f);
        Write(dir / "multiplier_tick.wav", knock);

        // A button: a soft click.
        Buffer click = Effect(0.04);
        Tone(click, 0, 0.04, 900, 0.6, 0.001, 0.007, false, 0.2);
        Normalise(click, 0.45f);
        Write(dir / "button_click.wav", click);

        // Running fast: two quick footfalls, looped while the form is on its best ground.
        Buffer run = Effect(0.5);
        for (double at : {0.0, 0.25})
            Add(run, at, 0.1, true,
                [](double t) { return 0.5 * std::exp(-t / 0.02) * (Noise() * 0.5 + std::sin(2 * kPi * 140 * t)); });
        Normalise(run, 0.35f);
        Write(dir / "run_fast.wav", run);

        // Coins: a burst of jingles, and one coin landing.
        Buffer burst = Effect(0.35);
        for (int i = 0; i < 5; ++i) Tone(burst, 0.05 * i, 0.15, Note(84 + 3 * (i % 3)), 0.3, 0.002, 0.03, false, 0.4);
        Normalise(burst, 0.6f);
        Write(dir / "coin_burst.wav", burst);
        Buffer coin = Effect(0.12);
        Tone(coin, 0, 0.06, Note(88), 0.5, 0.001, 0.02, false, 0.3);
        Tone(coin, 0.04, 0.08, Note(93), 0.5, 0.001, 0.025, false, 0.3);
        Normalise(coin, 0.55f);
        Write(dir / "coin_pick.wav", coin);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
