#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "plataforma/sistema/Unidades.h"

// The folder a declaration file is written in, as the user types it, held against the drives of
// this machine. Refusals are the texts the writing wizard shows; an empty refusal accepts.
namespace LocalGravacao {

// The typed folder, trimmed, "~" standing for the home folder.
QString PastaDigitada(const QString& texto);

// The drive a typed folder lies on, and the refusal of that drive at leaving the folder's page: a
// relative folder names no drive, and a CD is never written directly. An empty text refuses nothing.
struct UnidadeEscolhida {
  std::optional<Unidade> unidade;
  QString recusa;
};
UnidadeEscolhida UnidadeDigitada(const QString& pasta);

// The refusal of a typed folder to write in, or empty when it is a folder of a ready drive; a sound
// folder that is missing is made, a refused one leaves nothing behind.
QString ValidaPasta(const QString& pastaDigitada);

// The roots of the drives of this machine.
QStringList UnidadesDisponiveis();
// Whether the root is that of a diskette drive, and whether it names a fixed drive.
bool Disquete(const QString& raiz);
bool DiscoRigido(const QString& raiz);

// Where the file dialog starts: the typed folder when it exists, else the default one.
QString PastaInicial(const QString& pastaDigitada, const QString& padrao);

}  // namespace LocalGravacao
