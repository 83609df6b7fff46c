/*
 * Plays wave files with a new QSoundEffect for each call, parented to this object; the effect
 * deletes itself once playback stops or loading fails. With esperar, a local event loop runs until
 * that effect is destroyed or ten seconds pass.
 */
#include "platform/somqt.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace marapa::plataforma {

void SomQt::tocar(const QString &arquivo, bool esperar)
{
    // A missing file plays nothing, and the call returns at once even with esperar.
    if (!QFileInfo::exists(arquivo))
        return;
    auto *efeito = new QSoundEffect(this);
    efeito->setSource(QUrl::fromLocalFile(arquivo));
    connect(efeito, &QSoundEffect::playingChanged, efeito, [efeito] {
        // A stop reported while the file is still loading is ignored, so the effect is not deleted
        // before it has played.
        if (!efeito->isPlaying() && efeito->status() != QSoundEffect::Loading)
            efeito->deleteLater();
    });
    connect(efeito, &QSoundEffect::statusChanged, efeito, [efeito] {
        if (efeito->status() == QSoundEffect::Error)
            efeito->deleteLater();
    });
    efeito->play();
    if (esperar) {
        // Wait for the end of the sound, but never longer than a short alert can last.
        QEventLoop espera;
        connect(efeito, &QObject::destroyed, &espera, &QEventLoop::quit);
        QTimer::singleShot(10000, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

void SomQt::bipe()
{
    QApplication::beep();
}

} // namespace marapa::plataforma
