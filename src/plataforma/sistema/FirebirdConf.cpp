#include "plataforma/sistema/FirebirdConf.h"

#include "plataforma/sistema/GravacaoSegura.h"

bool GravaFirebirdConf(const QString& pastaPrograma) {
  GravacaoSegura arquivo(pastaPrograma + QStringLiteral("/Firebird.conf"));
  if (!arquivo.Abre()) return false;
  // A Linux path is UTF-8 bytes: written as is, the file names the folder exactly.
  const QByteArray conteudo = "RootDirectory = " + pastaPrograma.toUtf8() + "\r\n\r\n";
  if (arquivo.Arquivo().write(conteudo) != conteudo.size()) return false;
  return arquivo.Confirma();
}
