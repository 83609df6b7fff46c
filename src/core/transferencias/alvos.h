#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <QUrl>
#include <functional>

namespace marapa::transferencias {

/// The name of the file a transfer target is waiting for. A target is any QObject: timers of
/// the platform layer (plataforma::Temporizador) keep it in their Tag member, every other
/// object in its dynamic property "Tag". An empty text means "nothing".
QString tagDe(const QObject *alvo);
void definirTag(QObject *alvo, const QString &tag);

/// A target that shows the picture it asked for (a picture box or an image). When the file
/// arrives it receives the picture and makes itself visible.
class AlvoImagem
{
public:
    virtual ~AlvoImagem() = default;
    virtual void receberImagem(const QPixmap &imagem) = 0;
};

/// A target that shows a banner: a room window's browser "ie". When the banner arrives the
/// browser becomes visible, keeps its own error dialogs quiet and shows the address. Returns
/// false when the browser cannot be used.
class AlvoNavegador
{
public:
    virtual ~AlvoNavegador() = default;
    virtual bool navegar(const QUrl &endereco) = 0;
};

/// What the banner commands need from a room window (the quiz windows, the chess window and the
/// checkers windows).
class JanelaBanner
{
public:
    virtual ~JanelaBanner() = default;
    /// No banner: the banner box is cleared and the main window's logo painted at (64, 16).
    virtual void limparBanner() = 0;
    /// The banner is stored: the browser "ie" becomes visible, the window's "af" becomes the
    /// main window's active child, ie's Tag becomes `nome` and ie shows `pagina`. Returns false
    /// when the browser cannot be used.
    virtual bool mostrarBanner(const QString &nome, const QUrl &pagina) = 0;
    /// The banner is missing: "banner_tmr" gets `nome` in its Tag and is enabled, ie is hidden;
    /// the window asks for it (Transferencias::pedirBanner) when the client is idle.
    virtual void agendarBanner(const QString &nome) = 0;
};

/// A room as the banner commands see it: its type code and its window, if one is open.
struct SalaBanner
{
    int tipo = -1;
    JanelaBanner *janela = nullptr;
};

/// Finds a room by its id (the room registry).
using LocalizarSala = std::function<SalaBanner(int sala)>;

} // namespace marapa::transferencias
