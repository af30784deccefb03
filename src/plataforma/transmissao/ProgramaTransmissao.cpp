/*
 * Loads the separate transmission program's library and calls into it. Carrega runs a fixed path:
 * it finds the settings file case-insensitively in the system folder, stops when
 * Confianca::RecusaCodigo objects to it, checks the version, reads the library's folder, loads the
 * library through CodigoExterno and resolves its export. Each failure unloads or leaves nothing
 * loaded, and only a refused settings file or library fills m_recusa. Envia then copies the path
 * into fixed buffers kept in Impl, calls the export and decodes its Windows-1252 answer.
 * Descarrega is used by Carrega, by the destructor and on a failed lookup, so at most one library
 * handle is open per object.
 */
#include "plataforma/transmissao/ProgramaTransmissao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <vector>

#include "plataforma/sistema/ArquivoIni.h"
#include "plataforma/sistema/CodigoExterno.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/Pastas.h"

namespace {

const QString kArquivoIni = QStringLiteral("kal-von.ini");
const QString kSecao = QStringLiteral("Kal-Von");
const QString kBiblioteca = QStringLiteral("VELDRA21.DLL");

using FuncaoEnvia = int32_t (*)(uintptr_t, const char*, int32_t, char*, char*);
using FuncaoGauge = void (*)(ProgramaTransmissao::Progresso);

// Names written by other programs are matched without regard to case.
QString NaPasta(const QString& pasta, const QString& nome) {
  // The exact name is tried first, so the folder is listed only when the case differs.
  const QString exato = QDir(pasta).filePath(nome);
  if (QFileInfo(exato).isFile()) return exato;
  // Hidden and system files are included. When several names differ only in case, the first one in
  // the listing's order wins.
  const QStringList achados = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& a : achados)
    if (a.compare(nome, Qt::CaseInsensitive) == 0) return QDir(pasta).filePath(a);
  // An empty path means not found; each caller reads it as not installed.
  return {};
}

}  // namespace

// The three buffers are allocated once per object at the library's sizes and reused on every call
// to Envia.
struct ProgramaTransmissao::Impl {
  void* biblioteca = nullptr;
  FuncaoEnvia envia = nullptr;
  std::vector<char> caminho = std::vector<char>(kTamanhoCaminho);
  std::vector<char> mensagem = std::vector<char>(kTamanhoMensagem);
  std::vector<char> reservado = std::vector<char>(kTamanhoReservado);
};

ProgramaTransmissao::ProgramaTransmissao() : m_impl(std::make_unique<Impl>()) {}

ProgramaTransmissao::~ProgramaTransmissao() { Descarrega(); }

QString ProgramaTransmissao::ArquivoConfiguracao() { return NaPasta(Pastas::sistema(), kArquivoIni); }

bool ProgramaTransmissao::CaminhoCabe(const QString& caminho) {
  // Counted in encoded bytes, and strictly less so that one byte is left for the terminating zero:
  // a 255-byte path fits and a 256-byte one does not. An accented letter may take more than one
  // byte.
  return QFile::encodeName(caminho).size() < kTamanhoCaminho;
}

ProgramaTransmissao::Situacao ProgramaTransmissao::Carrega() {
  // A library from an earlier call is closed first, and the old refusal cleared, so Recusa speaks
  // only of this call.
  Descarrega();
  m_recusa.clear();
  const QString ini = ArquivoConfiguracao();
  if (ini.isEmpty()) return Situacao::NaoInstalado;
  // It names the code to load: read only where no other user could have written it.
  if (const QString motivo = Confianca::RecusaCodigo(ini); !motivo.isEmpty()) {
    m_recusa = QStringLiteral("As configurações %1 do programa de transmissão não foram lidas: %2 Peça ao "
                              "administrador do computador que as instale numa pasta em que outros usuários não "
                              "possam gravar.")
                   .arg(QDir::toNativeSeparators(ini), motivo);
    return Situacao::NaoInstalado;
  }
  const ArquivoIni configuracao(ini);
  // A missing or unreadable key reads as 0 and so reports Desatualizado, as does 200712.
  if (configuracao.leInteiro(kSecao, QStringLiteral("Versao"), 0) < kVersaoMinima) return Situacao::Desatualizado;
  const QString pasta = configuracao.le(kSecao, QStringLiteral("Path")).trimmed();
  if (pasta.isEmpty()) return Situacao::NaoInstalado;
  const QString arquivo = NaPasta(pasta, kBiblioteca);
  if (arquivo.isEmpty()) return Situacao::NaoInstalado;
  // An absolute path: the library is found without the current folder.
  m_impl->biblioteca = CodigoExterno::Carrega(QFileInfo(arquivo).absoluteFilePath(), &m_recusa);
  if (!m_impl->biblioteca) return Situacao::NaoInstalado;
  m_impl->envia = reinterpret_cast<FuncaoEnvia>(dlsym(m_impl->biblioteca, "EnviarDeclaracaoEx"));
  if (!m_impl->envia) {
    // Closing here keeps a library without the export from being half loaded, and Carregado
    // answers false.
    Descarrega();
    return Situacao::NaoInstalado;
  }
  return Situacao::Pronto;
}

// envia is set only after both the load and the lookup succeed, so it alone tells.
bool ProgramaTransmissao::Carregado() const { return m_impl->envia != nullptr; }

bool ProgramaTransmissao::DefineProgresso(Progresso progresso) {
  if (!m_impl->biblioteca) return false;
  // Looked up on each call rather than kept; a library without this export only makes the answer
  // false.
  auto gauge = reinterpret_cast<FuncaoGauge>(dlsym(m_impl->biblioteca, "SetaGaugeTransmissao"));
  if (!gauge) return false;
  gauge(progresso);
  return true;
}

int ProgramaTransmissao::Envia(uintptr_t janela, const QString& caminho, int certificado, QString& mensagem) {
  mensagem.clear();
  // Answered before any buffer is touched, with the message left empty.
  if (!m_impl->envia) return kNaoCarregado;
  const QByteArray nome = QFile::encodeName(caminho);
  // The same rule as CaminhoCabe, checked again here because the library's buffer has a fixed
  // size.
  if (nome.size() >= kTamanhoCaminho) {
    mensagem = QStringLiteral("O caminho do arquivo tem mais de %1 caracteres e não pode ser entregue ao programa de "
                              "transmissão. Mova a declaração para uma pasta de nome mais curto.")
                   .arg(kTamanhoCaminho - 1);
    return kCaminhoLongo;
  }
  // Zeroing before the copy leaves the path terminated and the answer empty when the library
  // writes nothing.
  std::fill(m_impl->caminho.begin(), m_impl->caminho.end(), '\0');
  std::fill(m_impl->mensagem.begin(), m_impl->mensagem.end(), '\0');
  std::fill(m_impl->reservado.begin(), m_impl->reservado.end(), '\0');
  std::copy(nome.begin(), nome.end(), m_impl->caminho.begin());
  const int resultado = m_impl->envia(janela, m_impl->caminho.data(), certificado, m_impl->mensagem.data(),
                                      m_impl->reservado.data());
  // A library that fills the whole buffer is read up to its end, never past it.
  m_impl->mensagem.back() = '\0';
  // The QByteArray stops at the first zero, so only the library's text is decoded.
  mensagem = Cp1252::decodifica(QByteArray(m_impl->mensagem.data()));
  return resultado;
}

void ProgramaTransmissao::Descarrega() {
  // Once both fields are null, a further call changes nothing.
  if (!m_impl) return;
  m_impl->envia = nullptr;
  if (m_impl->biblioteca) dlclose(m_impl->biblioteca);
  m_impl->biblioteca = nullptr;
}
