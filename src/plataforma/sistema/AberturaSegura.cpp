/*
 * Turns path-based requests into acts on a folder's descriptor. Each function opens the containing
 * folder as a PastaSegura from PastaDe, and stops with the folder's failure (or an empty answer)
 * when it cannot be opened. It then acts on the last name from NomeDe relative to that descriptor,
 * either through the PastaSegura or through the NaPasta functions. Names reach the system in the
 * encoding QFile::encodeName gives them. AbreProprio also moves the opened descriptor into a
 * QFile.
 */
#include "plataforma/sistema/AberturaSegura.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>

#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"

namespace AberturaSegura {

namespace {

QByteArray Nativo(const QString& nome) { return QFile::encodeName(nome); }

}  // namespace

Abertura Abre(const QString& caminho, int acesso, Criacao criacao, mode_t modo) {
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  if (!pasta.Aberta()) return pasta.Falha();
  return pasta.Abre(PastaSegura::NomeDe(caminho), acesso, criacao, modo);
}

Abertura AbreLeitura(const QString& caminho) {
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  if (!pasta.Aberta()) return pasta.Falha();
  return NaPasta::Abre(pasta.Descritor(), Nativo(PastaSegura::NomeDe(caminho)), caminho, O_RDONLY, Criacao::Nunca,
                       0, false);
}

std::unique_ptr<QFile> AbreProprio(const QString& caminho, QString* erro) {
  Abertura a = Abre(caminho, O_RDONLY);
  if (!a.aberto()) {
    if (erro) *erro = a.Texto();
    return nullptr;
  }
  auto f = std::make_unique<QFile>();
  if (!f->open(a.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (erro) *erro = ErroSistema::MotivoArquivo(*f, 0);
    return nullptr;
  }
  // The descriptor is released from the Abertura only after the QFile has taken it with
  // AutoCloseHandle, so it has one owner at a time.
  a.arquivo.solta();
  return f;
}

Abertura Recria(const QString& caminho, mode_t modo) {
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  if (!pasta.Aberta()) return pasta.Falha();
  return pasta.Recria(PastaSegura::NomeDe(caminho), modo);
}

Abertura Confere(const QString& caminho) {
  // An empty path returns an empty Abertura before any folder is opened.
  if (caminho.isEmpty()) return {};
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  // A folder on the way that is no folder: then nothing stands under the name there.
  if (!pasta.Aberta()) return {};
  return pasta.Confere(PastaSegura::NomeDe(caminho));
}

bool DefineModoSemAbrir(const QString& caminho, mode_t modo) {
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  return pasta.Aberta() && NaPasta::DefineModoSemAbrir(pasta.Descritor(), Nativo(PastaSegura::NomeDe(caminho)), modo);
}

QString Dono(const QString& caminho) {
  if (caminho.isEmpty()) return {};
  const PastaSegura pasta(PastaSegura::PastaDe(caminho));
  return pasta.Aberta() ? NaPasta::Dono(pasta.Descritor(), Nativo(PastaSegura::NomeDe(caminho))) : QString();
}

}  // namespace AberturaSegura
