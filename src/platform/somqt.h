#pragma once

#include "platform/som.h"

#include <QObject>

namespace marapa::plataforma {

/// Wave playback through Qt Multimedia; silent without a sound device.
class SomQt : public QObject, public Som
{
    Q_OBJECT

public:
    explicit SomQt(QObject *parent = nullptr) : QObject(parent) {}
    void tocar(const QString &arquivo, bool esperar = false) override;
    void bipe() override;
};

} // namespace marapa::plataforma
