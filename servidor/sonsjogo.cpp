/*
 * Synthesises the board rooms' sounds as complete in-memory wave files, and writes them into the
 * served sounds folder when they are absent. Each sound is a list of notes played back to back at
 * 22050 samples per second, all shaped by one decay rate.
 */
#include "sonsjogo.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>
#include <vector>

namespace marapa::servidor {
namespace {

constexpr int kTaxa = 22050;

struct Nota
{
    double frequencia; ///< Hz; 0 = a short noise burst
    int duracaoMs;
};

/// Each note fades out exponentially; noise comes from a fixed generator so every run writes
/// the same bytes.
QByteArray sintetizar(const std::vector<Nota> &notas, double decaimento)
{
    std::vector<qint16> amostras;
    quint32 ruido = 12345;
    for (const Nota &nota : notas) {
        // Samples per note: 70 ms gives 22050 * 70 / 1000 = 1543. Because i and t restart at each
        // note, every note gets its own envelope.
        const int n = kTaxa * nota.duracaoMs / 1000;
        for (int i = 0; i < n; ++i) {
            const double t = double(i) / kTaxa;
            double onda = 0;
            if (nota.frequencia > 0) {
                onda = std::sin(2 * M_PI * nota.frequencia * t) +
                       0.3 * std::sin(4 * M_PI * nota.frequencia * t);
            } else {
                // The generator's state carries across noise notes. Its 15 bits, 0 to 32767, map
                // onto -1 up to just under 1.
                ruido = ruido * 1103515245u + 12345u;
                onda = double((ruido >> 16) & 0x7FFF) / 16384.0 - 1.0;
            }
            // An exponential fade times a 40-sample ramp up from silence. A sine plus 0.3 of its
            // octave stays within 1.3, so 1.3 * 9000 = 11700 fits in 16 bits.
            const double envelope = std::exp(-decaimento * t) * std::min(1.0, i / 40.0);
            amostras.push_back(static_cast<qint16>(onda * envelope * 9000));
        }
    }
    const quint32 dados = static_cast<quint32>(amostras.size() * 2);
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&le), 4);
    };
    const auto u16 = [&wav](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        wav.append(reinterpret_cast<const char *>(&le), 2);
    };
    wav.append("RIFF");
    // The RIFF size counts what follows this field: 36 header bytes plus the sample data.
    u32(36 + dados);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kTaxa);
    // Byte rate and block align for mono 16-bit: 22050 * 2 bytes per second, 2 bytes per sample
    // frame.
    u32(kTaxa * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dados);
    for (qint16 a : amostras)
        u16(static_cast<quint16>(a));
    return wav;
}

} // namespace

QByteArray somLance()
{
    return sintetizar({{0, 25}, {420, 70}}, 45);
}

QByteArray somXeque()
{
    return sintetizar({{880, 130}, {1320, 180}}, 9);
}

QByteArray somRestauracao()
{
    return sintetizar({{523.25, 150}, {659.25, 150}, {783.99, 260}}, 5);
}

bool gerarSonsJogo(const QString &pastaSons)
{
    if (!QDir().mkpath(pastaSons))
        return false;
    const std::pair<const char *, QByteArray (*)()> sons[] = {
        {"xmov.wav", somLance}, {"xcheque.wav", somXeque}, {"xre.wav", somRestauracao}};
    bool ok = true;
    for (const auto &[nome, gerar] : sons) {
        QFile arquivo(QDir(pastaSons).filePath(QLatin1String(nome)));
        if (arquivo.exists())
            continue;
        // ok comes last, so one failed file does not stop the others from being tried, while the
        // result still turns false.
        ok = arquivo.open(QIODevice::WriteOnly) && arquivo.write(gerar()) >= 0 && ok;
    }
    return ok;
}

} // namespace marapa::servidor
