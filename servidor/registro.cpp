/*
 * Defines the logging category under which the server's messages are logged.
 */
#include "registro.h"

Q_LOGGING_CATEGORY(lcServidor, "marapa.servidor")
