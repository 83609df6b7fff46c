/*
 * Synthesises the quiz sounds and installs any that are missing into a folder. sons() holds the
 * fixed list of file names and notes, built once on first use. sintetizarWav turns one note list
 * into a complete wave file. instalarSonsQuiz writes each absent file and keeps any that already
 * exist.
 */
#include "sonsquiz.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtMath>
#include <cmath>

namespace marapa::servidor {
namespace {

constexpr int kTaxa = 22050;
// 22050 / 200 = 110 samples of attack.
constexpr int kAtaqueAmostras = kTaxa / 200; // 5 ms
constexpr double kVolume = 0.45 * 32767;

struct Som
{
    const char *nome;
    QList<Nota> notas;
};

const QList<Som> &sons()
{
    // Note frequencies (hertz): C5 523.25, E5 659.25, G5 783.99, C6 1046.5, A4 440, F4 349.23.
    static const QList<Som> lista{
        {"pergunta.wav", {{783.99, 140}, {1046.5, 260}}},
        {"tempo.wav", {{440.0, 180}, {0, 40}, {349.23, 180}, {0, 40}, {261.63, 380}}},
        {"pontoseu.wav", {{523.25, 110}, {659.25, 110}, {783.99, 110}, {1046.5, 320}}},
        {"pontoadversario.wav", {{659.25, 120}, {523.25, 240}}},
        {"mensagem.wav", {{1046.5, 90}}},
    };
    return lista;
}

} // namespace

QByteArray sintetizarWav(const QList<Nota> &notas)
{
    QByteArray pcm;
    QDataStream amostras(&pcm, QIODevice::WriteOnly);
    amostras.setByteOrder(QDataStream::LittleEndian);
    for (const Nota &n : notas) {
        // Samples per note: 140 ms gives 140 * 22050 / 1000 = 3087.
        const int total = n.milissegundos * kTaxa / 1000;
        for (int i = 0; i < total; ++i) {
            double valor = 0;
            if (n.frequencia > 0) {
                const double t = static_cast<double>(i) / kTaxa;
                const double ataque = std::min(1.0, static_cast<double>(i) / kAtaqueAmostras);
                // The decay is relative to the note's length, so every note ends near e^-3, about
                // 5% of full, whatever its duration. A frequency of 0 writes zeros.
                const double queda = std::exp(-3.0 * i / total);
                valor = ataque * queda *
                        (0.8 * std::sin(2 * M_PI * n.frequencia * t) +
                         0.2 * std::sin(4 * M_PI * n.frequencia * t));
            }
            // The two waves' weights add up to 1, so a sample stays within kVolume, about 14745,
            // inside 16 bits.
            amostras << static_cast<qint16>(std::lround(valor * kVolume));
        }
    }

    QByteArray wav;
    QDataStream s(&wav, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The header needs the data size, so the samples are built in their own buffer first.
    const auto tamanho = static_cast<quint32>(pcm.size());
    s.writeRawData("RIFF", 4);
    s << quint32(36 + tamanho);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << quint32(kTaxa) << quint32(kTaxa * 2)
      << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << tamanho;
    s.writeRawData(pcm.constData(), pcm.size());
    return wav;
}

QStringList nomesSonsQuiz()
{
    QStringList nomes;
    for (const Som &som : sons())
        nomes.append(QString::fromLatin1(som.nome));
    return nomes;
}

bool instalarSonsQuiz(const QString &pasta, QString *erro)
{
    const QDir dir(pasta);
    for (const Som &som : sons()) {
        QFile f(dir.filePath(QString::fromLatin1(som.nome)));
        if (f.exists())
            continue;
        // The folder must already exist. The first file that cannot be written stops the install
        // and sets *erro, which must then be non-null.
        if (!f.open(QIODevice::WriteOnly) || f.write(sintetizarWav(som.notas)) < 0) {
            *erro = QStringLiteral("não foi possível gravar ") + f.fileName();
            return false;
        }
    }
    return true;
}

} // namespace marapa::servidor
