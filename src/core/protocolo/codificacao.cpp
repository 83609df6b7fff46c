#include "core/protocolo/codificacao.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace marapa::protocolo {
namespace {

// Characters of bytes 0x80..0x9F; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> kFaixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i) {
        if (kFaixa80[i] == c)
            return 0x80 + i;
    }
    return -1;
}

// True when a byte of 0x80..0x9F is present: only those differ from Latin-1. Eight bytes are
// looked at a time: a byte is in the range when its top three bits are 100.
bool temFaixa80(QByteArrayView bytes)
{
    constexpr quint64 kUns = 0x0101010101010101ULL;
    const char *b = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 palavra;
        std::memcpy(&palavra, b + i, sizeof palavra);
        // Bytes of the range become zero; a zero byte leaves its top bit set below.
        const quint64 v = (palavra & (0xE0 * kUns)) ^ (0x80 * kUns);
        if ((v - kUns) & ~v & (0x80 * kUns))
            return true;
    }
    for (; i < n; ++i) {
        if ((static_cast<unsigned char>(b[i]) & 0xE0) == 0x80)
            return true;
    }
    return false;
}

// Latin-1 gives every byte but 0x80..0x9F its character; those few are patched afterwards.
void corrigirFaixa80(QByteArrayView bytes, QString &texto)
{
    if (!temFaixa80(bytes))
        return;
    QChar *destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0)
            destino[i] = QChar(kFaixa80[b - 0x80]);
    }
}

} // namespace

QString decodificar(const QByteArray &bytes)
{
    QString texto = QString::fromLatin1(bytes);
    corrigirFaixa80(bytes, texto);
    return texto;
}

void decodificarEm(QByteArrayView bytes, QString &destino)
{
    // Widened in place (the storage of a text nobody else shares is reused as it is), looking
    // for bytes of 0x80..0x9F on the way: only those need the table.
    if (!destino.isDetached())
        destino = QString();
    const qsizetype n = bytes.size();
    destino.resize(n);
    auto *para = reinterpret_cast<char16_t *>(destino.data());
    const auto *de = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype i = 0;
    bool faixa80 = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i topo = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i faixa = _mm_set1_epi8(static_cast<char>(0x80));
    __m128i achados = zero;
    const auto alargar16 = [&](qsizetype em) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(de + em));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(para + em), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(para + em + 8), _mm_unpackhi_epi8(v, zero));
        achados = _mm_or_si128(achados, _mm_cmpeq_epi8(_mm_and_si128(v, topo), faixa));
    };
    if (n >= 16) {
        for (; i + 16 <= n; i += 16)
            alargar16(i);
        // The tail as the last 16 bytes: the characters it covers again get the same values.
        if (i < n)
            alargar16(n - 16);
        i = n;
    }
    faixa80 = _mm_movemask_epi8(achados) != 0;
#endif
    for (; i < n; ++i) {
        para[i] = de[i];
        faixa80 |= (de[i] & 0xE0) == 0x80;
    }
    if (faixa80)
        corrigirFaixa80(bytes, destino);
}

QByteArray codificar(const QString &texto)
{
    QByteArray bytes(texto.size(), Qt::Uninitialized);
    char *destino = bytes.data();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = byteDe(texto[i].unicode());
        destino[i] = static_cast<char>(b < 0 ? '?' : b);
    }
    return bytes;
}

bool representavel(const QString &texto)
{
    for (QChar c : texto) {
        if (byteDe(c.unicode()) < 0)
            return false;
    }
    return true;
}

} // namespace marapa::protocolo
