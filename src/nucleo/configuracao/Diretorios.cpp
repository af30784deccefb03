/*
 * Thin wrappers over Pastas for the program's folders, plus string helpers that add or remove
 * trailing separators.
 */
#include "nucleo/configuracao/Diretorios.h"

#include "plataforma/sistema/Pastas.h"

QString DiretorioPrograma() { return Pastas::programa(); }

QString DiretorioDados() { return Pastas::dados(); }

QString DiretorioTemp() { return Pastas::temp(); }

// Both separators count, so a Windows-style "C:\x\\" from the settings becomes "C:\x".
QString RemoveBarraFinal(const QString& caminho) {
  qsizetype fim = caminho.size();
  while (fim > 0 && (caminho[fim - 1] == '/' || caminho[fim - 1] == '\\')) --fim;
  return caminho.left(fim);
}

QString ComBarraFinal(const QString& pasta) {
  return pasta.isEmpty() || pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

QString JuntaCaminho(const QString& pasta, const QString& nome) {
  return pasta.endsWith(u'/') ? pasta + nome : pasta + u'/' + nome;
}
