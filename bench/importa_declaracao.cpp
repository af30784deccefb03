// Imports a declaration text file of any of the three layouts into a program folder, as the
// import wizard does with its default choices (the declaration the file names, or the existing
// one of its year with the stored line kept on each duplicate), and prints the counters of the
// import report and how the run ended:
//
//   importa_declaracao ARQUIVO PASTA_DO_PROGRAMA
//
// Before it imports, it removes what an import that died left half-made and puts back as it was a
// declaration such an import was storing into, as the program does at its start, and prints what it
// did. "importação concluída" is printed once what the import stored is on the disk. The findings log goes to PASTA_DO_PROGRAMA/DADOS/TEMP/dec.log.
// Exit status: 0 imported, 1 stopped or failed, 2 nothing could start (no folder of the user's own
// could be had for the engine's lock files, the file, the program folder or its databases could not
// be used, DADOS/TEMP could not be written, a folder of the program that others may write has no
// sticky bit and is not the user's to set it on (one that is gets it, said so), another import holds
// the folder, or the folder's lock file DADOS/TEMP/importacao.lck cannot be opened or is no plain file
// of one name: a link, a folder, a pipe, another name of a file). SIGTERM, SIGINT
// and SIGHUP stop the import at its next line, undo what is open and end with status 1; as after a
// kill, a new declaration goes and the next run (or the program's next start) says so, and one
// that existed is put back as it was by the declaration's next use or the next start.
//
// TOLV_PAUSA_IMPORTACAO makes the run wait (up to 20 s, until a termination signal, or until a line
// comes on its standard input, after which it goes on) at a moment of the storing pass, after
// printing "pausa": "lote:N" soon after the first commit with N beneficiary lines stored,
// "armazenado" once the storing is complete and before the summaries are rebuilt; "preparada" and
// "indice" at the commit of the header, once the declaration's side is prepared and once the
// index's side is committed; "devolvido" in the put-back of a copy an earlier import kept aside, once
// the index has taken back the copy's header and before the copy is in place; "aviso:N" prints it at the moment of "lote:N" and goes on without
// waiting. A test ends the process there, or runs another one beside it. TOLV_LIMITE_OBJETOS makes
// the pass commit every N + 1 stored groups rather than every 5,002, so that a small file holds
// several commits. TOLV_ESPACO_LOG=N makes the disk under the findings log take N bytes and refuse
// the rest, as a full disk does. TOLV_REGISTRA_DISCO prints each file or folder put on the disk and
// each record of unfinished work removed, as it happens ("disco: arquivo|pasta|removido|substituido
// PATH"), and each commit of the storing pass ("lote confirmado"), so that a test sees their order
// beside what the command tells.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <exception>

#include <poll.h>
#include <unistd.h>

#include "RegistroDisco.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Erros.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"
#include "plataforma/sistema/PedidoTermino.h"
#include "plataforma/sistema/ProtecaoPastas.h"
#include "suporte/InicioProcesso.h"
#include "validador/LogAchados.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TImportacao.h"
#include "validador/TSessaoImportacao.h"

namespace {

void Pausa(bool espera = true) {
  std::printf("pausa\n");
  std::fflush(stdout);
  if (!espera) return;
  QElapsedTimer relogio;
  relogio.start();
  bool entrada = true;
  while (!PedidoTermino::recebido() && relogio.elapsed() < 20000) {
    pollfd linha{STDIN_FILENO, POLLIN, 0};
    if (entrada && ::poll(&linha, 1, 0) > 0) {
      char lidos[64];
      const ssize_t n = ::read(STDIN_FILENO, lidos, sizeof lidos);
      if (n > 0) return;
      // Nothing will come from an input that ended.
      if (n == 0 || (errno != EINTR && errno != EAGAIN)) entrada = false;
    }
    QThread::msleep(10);
  }
}

// The observer of TOLV_PAUSA_IMPORTACAO: the moment is noticed by the pass, and the wait comes at
// the next step of its progress, with the pass between two lines.
struct Pausas {
  std::function<void(TImportacao::Etapa)> etapa;
  std::function<void(int64_t, int64_t)> progresso;
};
Pausas PausasPedidas(const TArquivoDados& dados) {
  const QString pedido = QString::fromLocal8Bit(qgetenv("TOLV_PAUSA_IMPORTACAO"));
  if (pedido.isEmpty()) return {};
  enum Estado { Esperando, Pronta, Feita };
  auto estado = std::make_shared<Estado>(Esperando);
  Pausas p;
  if (pedido == u"preparada" || pedido == u"indice") {
    const auto momento = pedido == u"preparada" ? ConfirmacaoDupla::Momento::DeclaracaoPreparada
                                                : ConfirmacaoDupla::Momento::IndiceConfirmado;
    ConfirmacaoDupla::DefineParada([momento](ConfirmacaoDupla::Momento m) {
      if (m == momento) Pausa();
    });
    return {};
  }
  if (pedido == u"armazenado") {
    p.etapa = [estado](TImportacao::Etapa etapa) {
      if (etapa == TImportacao::Etapa::Armazenado && *estado == Esperando) {
        *estado = Feita;
        Pausa();
      }
    };
    return p;
  }
  const bool espera = !pedido.startsWith(u"aviso:");
  const int linhas = pedido.mid(pedido.indexOf(u':') + 1).toInt();
  p.etapa = [estado, linhas, &dados](TImportacao::Etapa etapa) {
    const TArquivoDados::Contadores& c = dados.Contagem;
    const int gravadas = c.BeneficiariosAdicionados + c.BeneficiariosSubstituidos + c.BeneficiariosConsolidados;
    if (etapa == TImportacao::Etapa::LoteConfirmado && *estado == Esperando && gravadas >= linhas) *estado = Pronta;
  };
  p.progresso = [estado, espera](int64_t, int64_t) {
    if (*estado != Pronta) return;
    *estado = Feita;
    Pausa(espera);
  };
  return p;
}

int Importa(const QStringList& args);

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  // Before the first attachment: the engine then leaves the signals to this program.
  PedidoTermino termino;
  int status = 2;
  try {
    status = Importa(app.arguments());
  } catch (const TErro& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Mensagem()));
  } catch (const EFalhaBanco& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Mensagem()));
  } catch (const bd::ErroBanco& e) {
    std::fprintf(stderr, "%s\n",
                 qPrintable(FalhaOperacao(QStringLiteral("A importação não pôde ser concluída."), e.mensagem())));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  try {
    TColecao::FechaConexoes();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  } catch (const EFalhaBanco& e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.Mensagem()));
  }
  if (status == 0 && PedidoTermino::recebido()) status = 1;
  return status;
}

namespace {

int Importa(const QStringList& args) {
  if (args.size() != 3) {
    std::fprintf(stderr, "uso: importa_declaracao ARQUIVO PASTA_DO_PROGRAMA\n");
    return 2;
  }
  const QFileInfo arquivo(args[1]);
  const QString pasta = QFileInfo(args[2]).absoluteFilePath();
  if (const QString recusa = TExecucaoImportacao::RecusaArquivo(args[1]); !recusa.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(recusa), qPrintable(args[1]));
    return 2;
  }
  Pastas::definePrograma(pasta);
  // Looked at from the data folder's descriptor, as every name below the program folder; what
  // stands under a database's name is said, as the engine would be refused it: never waited on.
  const PastaSegura dados(Pastas::dados());
  for (const char* banco : {"Tolv.FDB", "TOLV2014PD.FDB"}) {
    const QString caminho = pasta + QStringLiteral("/DADOS/") + QString::fromLatin1(banco);
    if (const AberturaSegura::Abertura conferido = ConferenciaBanco::Confere(caminho); conferido.recusado) {
      std::fprintf(stderr, "Não foi possível abrir o banco de dados %s: %s\n", qPrintable(caminho),
                   qPrintable(conferido.Explicacao()));
      return 2;
    }
    const std::optional<struct stat> info = dados.Estado(QString::fromLatin1(banco));
    if (!info || !S_ISREG(info->st_mode)) {
      std::fprintf(stderr, "pasta do programa sem /DADOS/%s: %s\n", banco, qPrintable(pasta));
      return 2;
    }
  }
  const QString temporaria = pasta + QStringLiteral("/DADOS/TEMP");
  QString pastaSubstituida;
  if (QString motivo; !PastaSegura::CriaPasta(temporaria, &motivo, &pastaSubstituida)) {
    std::fprintf(stderr, "não foi possível criar %s: %s\n", qPrintable(temporaria), qPrintable(motivo));
    return 2;
  }
  // Where other users may swap any name between two steps, no check of a name holds: nothing else is
  // touched there.
  const ProtecaoPastas::Conferencia pastas = ProtecaoPastas::Confere();
  if (!pastas.recusa.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(pastas.recusa));
    return 2;
  }
  if (!pastas.aviso.isEmpty()) std::printf("%s\n", qPrintable(pastas.aviso));
  // A link that stood in its place went, as a log replaced does: said as the command starts.
  if (!pastaSubstituida.isEmpty()) std::printf("%s\n", qPrintable(pastaSubstituida));
  // One import at a time in a program folder, held to the end of the process. The kernel's lock on
  // the open file is let go when its process ends, however it ends: a file left behind, empty or
  // not, holds nobody out, whichever user left it.
  ArquivoTrava trava(temporaria + QStringLiteral("/importacao.lck"));
  switch (trava.Trava()) {
    case ArquivoTrava::Resultado::Travada: break;
    case ArquivoTrava::Resultado::Ocupada:
      std::fprintf(stderr, "outra importação usa a pasta do programa %s\n", qPrintable(pasta));
      return 2;
    case ArquivoTrava::Resultado::Inacessivel:
      // Whether an import holds it cannot be known: it is never taken away here.
      std::fprintf(stderr,
                   "não foi possível abrir %s, o arquivo que impede duas importações ao mesmo tempo na pasta do "
                   "programa: %s. Nenhuma importação pode começar nesta pasta enquanto ele não puder ser aberto: "
                   "peça ao dono do arquivo ou a um administrador que o exclua, quando nenhuma importação estiver "
                   "em andamento, e tente novamente.\n",
                   qPrintable(trava.Caminho()), qPrintable(trava.Motivo()));
      return 2;
    // A lock every user shares is never another's.
    case ArquivoTrava::Resultado::Alheia:
    case ArquivoTrava::Resultado::Falhou:
      std::fprintf(stderr, "não foi possível criar %s: %s\n", qPrintable(trava.Caminho()),
                   qPrintable(trava.Motivo()));
      return 2;
    case ArquivoTrava::Resultado::Recusada:
      // Planted there: nothing is opened through it, nor taken away.
      std::fprintf(stderr,
                   "não foi possível usar %s, o arquivo que impede duas importações ao mesmo tempo na pasta do "
                   "programa: %s. Nenhuma importação pode começar nesta pasta enquanto ele estiver lá. %s\n",
                   qPrintable(trava.Caminho()), qPrintable(trava.Motivo()), qPrintable(trava.Remedio()));
      return 2;
  }
  bancada::RegistraDiscoSePedido();
  // What the program does at its start: a declaration left half-made by an import that died goes
  // before this one runs, one it was storing into goes back to what it held, and that is told.
  if (qgetenv("TOLV_PAUSA_IMPORTACAO") == "devolvido")
    ConfirmacaoDupla::DefineParada([](ConfirmacaoDupla::Momento m) {
      if (m == ConfirmacaoDupla::Momento::CabecalhoDevolvido) Pausa();
    });
  ImportacaoInacabada::Instala({});
  if (const QString aviso = ImportacaoInacabada::Recupera(); !aviso.isEmpty()) std::printf("%s\n", qPrintable(aviso));

  if (const QString espaco = QString::fromLocal8Bit(qgetenv("TOLV_ESPACO_LOG")); !espaco.isEmpty())
    LogAchados::DefineEspacoLivre(espaco.toLongLong());
  int status = 1;
  {
    TSessaoImportacao sessao(temporaria + QStringLiteral("/dec.log"));
    TArquivoDados& dados = sessao.Dados();
    if (!dados.ErroLog().isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(dados.ErroLog()));
      return 2;
    }
    // The run's own failure is printed with the summary: on the process's log it would be told twice.
    dados.SetMostraAviso([&sessao](const Aviso& aviso) {
      if (aviso.texto == sessao.Execucao().Erro()) return int(RespostaAviso::Nenhum);
      return AvisoNoLog(aviso);
    });
    if (!dados.SubstituicaoLog().isEmpty()) std::printf("%s\n", qPrintable(dados.SubstituicaoLog()));
    const Pausas pausas = PausasPedidas(dados);
    sessao.Execucao().Driver().AoEtapa = pausas.etapa;
    // Each commit of the pass among what reaches the disk, so that a test sees what came after the last.
    if (qEnvironmentVariableIsSet("TOLV_REGISTRA_DISCO"))
      sessao.Execucao().Driver().AoEtapa = [etapa = pausas.etapa](TImportacao::Etapa e) {
        if (e == TImportacao::Etapa::LoteConfirmado) {
          std::printf("lote confirmado\n");
          std::fflush(stdout);
        }
        if (etapa) etapa(e);
      };
    if (const int limite = qEnvironmentVariableIntValue("TOLV_LIMITE_OBJETOS"); limite > 0)
      sessao.Execucao().Driver().LimiteObjetos = limite;
    sessao.Execucao().DefineProgresso({}, pausas.progresso);
    const TExecucaoImportacao::Fim fim = sessao.Execucao().ImportaArquivo(arquivo.absoluteFilePath());
    dados.FechaLog();
    if (dados.VersaoLeiaute == 0) {
      if (const QString& erro = sessao.Execucao().Erro(); !erro.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(erro));
      std::fprintf(stderr, "leiaute não reconhecido na primeira linha\n");
      status = 2;
    } else {
      const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(dados);
      std::printf("leiaute %d\n", dados.VersaoLeiaute);
      for (const auto& c : RelatorioImportacao::ContadoresRelatorio(totais))
        std::printf("%s %d\n", qPrintable(c.legenda.trimmed()), c.valor);
      std::printf("situação: %d\n", totais.situacao);
      // As the wizard's summary: a failure's own sentence, which tells what the declaration keeps,
      // comes first, and the end's text under it says no more than the summary's.
      const QString& erro = sessao.Execucao().Erro();
      if (!erro.isEmpty()) std::printf("%s\n", qPrintable(erro));
      const QString texto = erro.isEmpty() ? RelatorioImportacao::TextoSituacao(totais) : RelatorioImportacao::TextoResumo(totais);
      if (!texto.isEmpty()) std::printf("%s\n", qPrintable(texto));
      // A pass that failed for the log has named it already.
      if (!dados.ErroLog().isEmpty() && !erro.contains(dados.ErroLog())) std::printf("%s\n", qPrintable(dados.ErroLog()));
      const bool importado = fim == TExecucaoImportacao::Fim::Concluido && !dados.Falhou && !dados.Interrompido;
      std::printf("%s\n", importado ? "importação concluída" : "importação não concluída");
      status = importado ? 0 : 1;
    }
  }
  return status;
}

}  // namespace
