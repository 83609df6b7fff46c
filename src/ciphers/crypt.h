#pragma once

#include <QByteArray>
#include <QString>

namespace marapa::plataforma {
class Dialogos;
}

namespace marapa::cifras {

/// The program's own symmetric cipher: a text and a password give an enciphered text of the
/// same length and back, and whole files are enciphered behind an 8-byte marker header.
///
/// Texts are handled as Windows-1252 bytes; a character outside that code page becomes '?'
/// before enciphering (see protocolo::representavel). Binary mode (`Bin` true) works modulo 256
/// and round-trips every byte. Text mode wraps at 255 so that a text without code 0 never
/// yields one; it round-trips every byte except 255, which may come back as 0.
/// An empty key leaves the text unchanged; a one-byte key is used followed by the byte 24.
/// Both sides must use the same `Bin` and `EvoluirSenha`.
///
/// Files: header = Cifrar("ztCrypt1", Embaralhar("ztCrypt1"), binary, evolution on), then the
/// source's bytes in chunks, chunk c enciphered in binary mode with evolution on and the key
/// shuffled c times. With L the body length and q = L / 4096, chunks are L / q bytes long
/// (4096 … 8191) with a shorter last one; a body below 4096 bytes is one chunk.
class Crypt
{
public:
    enum class Erro
    {
        Nenhum,          ///< success
        Leitura,         ///< the source could not be opened or read
        Escrita,         ///< the destination could not be written (left as it was)
        OrigemCurta,     ///< FileCoded: the source has fewer than 8 bytes
        ArquivoInvalido, ///< DecodeFile: the header is not the marker (nothing written)
    };

    /// dialogos shows DecodeFile's "not a valid file" box; null shows nothing.
    explicit Crypt(plataforma::Dialogos *dialogos = nullptr);

    /// Enciphers txt with senha. p (progress) has no effect on the result.
    QString Encode(const QString &txt, const QString &senha, bool p, bool Bin,
                   bool EvoluirSenha) const;
    /// The exact inverse of Encode with the same key and flags.
    QString Decode(const QString &txt, const QString &senha, bool p, bool Bin,
                   bool EvoluirSenha) const;

    /// Encode and Decode over bytes.
    static QByteArray Cifrar(const QByteArray &txt, const QByteArray &senha, bool Bin,
                             bool EvoluirSenha);
    static QByteArray Decifrar(const QByteArray &txt, const QByteArray &senha, bool Bin,
                               bool EvoluirSenha);

    /// Enciphers the file Origem into Destino (default Origem + ".code"), created or replaced.
    /// The destination is replaced only when everything was written; Destino may equal Origem.
    Erro EncodeFile(const QString &Origem, const QString &senha,
                    const QString &Destino = QString()) const;

    /// Checks Origem's header and deciphers its body into Destino (default Origem +
    /// ".decode"). A wrong header shows "Este não é um arquivo válido" (title "ztCrypt", error
    /// icon), writes nothing and returns ArquivoInvalido. A wrong key is not detected.
    Erro DecodeFile(const QString &Origem, const QString &senha,
                    const QString &Destino = QString()) const;

    /// True when the first 8 bytes of Origem are the header. A missing or unreadable file
    /// (Leitura) and one shorter than 8 bytes (OrigemCurta) give false and set *erro.
    bool FileCoded(const QString &Origem, Erro *erro = nullptr) const;

    /// The 8-byte header of an enciphered file.
    static const QByteArray &Cabecalho();

private:
    plataforma::Dialogos *m_dialogos = nullptr;
};

} // namespace marapa::cifras
