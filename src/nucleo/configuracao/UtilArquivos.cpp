/*
 * Wraps the openings of text, byte and record files in a retry loop that asks the user through a
 * replaceable question, and wraps line reads and writes so that pending events run periodically
 * during long file work. The question lives in a function-local static that DefinePerguntaAbertura
 * swaps; with none set, a failure is logged and the opening gives up after its first try. Small
 * folder and drive queries sit alongside.
 */
#include "nucleo/configuracao/UtilArquivos.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <functional>

#include "nucleo/ganchos/UtilJanelas.h"
#include "plataforma/sistema/ArquivoBinario.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Unidades.h"

namespace {

// A function-local static, so the question exists before its first use whatever the order of
// static initialisation.
PerguntaAbertura& perguntaDefinida() {
  static PerguntaAbertura p;
  return p;
}

bool tentaDeNovo(const QString& texto) {
  if (perguntaDefinida()) return perguntaDefinida()(texto);
  qWarning().noquote() << "Abrir Arquivo :" << texto;
  return false;
}

// Keeps the windows alive during long file work. Pending events are handled at most every
// 50 ms: once per line would cost more than the reading itself on a large import.
void processaMensagens() {
  // thread_local, so each thread throttles on its own clock; the first call finds the timer
  // invalid and always handles events.
  thread_local QElapsedTimer relogio;
  if (relogio.isValid() && relogio.elapsed() < 50) return;
  relogio.start();
  ProcessaEventos();
}

// Retries without a bound until the opening succeeds or the question answers false; events are
// handled once after a success.
bool abreComPergunta(const std::function<bool()>& abre, const QString& pergunta) {
  for (;;) {
    if (abre()) {
      processaMensagens();
      return true;
    }
    if (!tentaDeNovo(pergunta)) return false;
  }
}

QString perguntaPadrao(const QString& nome) {
  return QStringLiteral("Não foi possível abrir o arquivo ") + nome + QStringLiteral(". Tentar Novamente?");
}

}  // namespace

PerguntaAbertura DefinePerguntaAbertura(PerguntaAbertura nova) {
  PerguntaAbertura anterior = std::move(perguntaDefinida());
  perguntaDefinida() = std::move(nova);
  return anterior;
}

bool CriaArquivoTexto(ArquivoTexto& arquivo, const QString& nome, QString* substituido) {
  if (substituido) substituido->clear();
  return abreComPergunta(
      [&] {
        // Told once, by the try that replaced it.
        QString agora;
        // The folders are created again on each try, so a retry after the user restores a missing
        // folder can succeed.
        PastaSegura::CriaPasta(QFileInfo(nome).absolutePath(), nullptr, &agora);
        if (substituido && !agora.isEmpty()) *substituido = agora;
        return arquivo.criaEscrita(nome);
      },
      perguntaPadrao(nome));
}

bool AbreArquivoLeitura(ArquivoTexto& arquivo, const QString& nome) {
  return abreComPergunta([&] { return arquivo.abreLeitura(nome); }, perguntaPadrao(nome));
}

bool AbreArquivoProprio(ArquivoTexto& arquivo, const QString& nome) {
  return abreComPergunta([&] { return arquivo.abreLeituraPropria(nome); }, perguntaPadrao(nome));
}

bool AbreArquivoBytes(QFile& arquivo, const QString& nome) {
  return abreComPergunta(
      [&] {
        // The name is set inside the try, so every retry opens the same file.
        arquivo.setFileName(nome);
        return arquivo.open(QIODevice::ReadOnly);
      },
      perguntaPadrao(nome));
}

bool AbreArquivoImportacao(ArquivoTexto& arquivo, const QString& nome) {
  return abreComPergunta([&] { return arquivo.abreLeitura(nome); },
                         QStringLiteral("Não foi possível abrir o arquivo.\r") + nome +
                             QStringLiteral("\rTentar novamente?"));
}

bool AbreArquivoBinario(ArquivoBinario& arquivo, const QString& nome, int tamanhoRegistro, int modo) {
  return abreComPergunta([&] { return arquivo.abre(nome, tamanhoRegistro, modo); }, perguntaPadrao(nome));
}

bool LeLinha(ArquivoTexto& arquivo, QString& linha) {
  if (!arquivo.leLinha(linha)) return false;
  processaMensagens();
  return true;
}

bool GravaLinha(ArquivoTexto& arquivo, const QString& linha) {
  if (!arquivo.gravaLinha(linha)) return false;
  processaMensagens();
  return true;
}

// falhou is only ever set, never cleared: the caller resets it before a series of calls.
bool FimArquivo(ArquivoTexto& arquivo, bool& falhou) {
  const auto fim = arquivo.fim();
  if (!fim) {
    falhou = true;
    return true;
  }
  processaMensagens();
  return *fim;
}

bool ExisteDiretorio(const QString& caminho) { return !caminho.isEmpty() && QFileInfo(caminho).isDir(); }

// The cleaned path must equal a listed root exactly; a drive not in the list answers false.
bool UnidadeDisquete(const QString& unidade) {
  const QString raiz = QDir::cleanPath(unidade);
  for (const Unidade& u : Unidades().lista())
    if (u.raiz == raiz) return u.tipo == TipoUnidade::Disquete;
  return false;
}
