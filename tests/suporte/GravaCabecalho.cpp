// Saves a declaration's header as its page saves it (TColecaoTolv::Salva), in a process of its own
// that a test can stop between the two phases of the commit:
//
//   grava_cabecalho PASTA_DO_PROGRAMA NI ANO NOME MOMENTO [NOVO_NI]
//
// The declaration of the NI (a CPF or a CNPJ with its check digits) and calendar year is loaded
// from the index, takes NOME as its declarant's name (and NOVO_NI as its number, as the head-office
// change gives it) and is saved. MOMENTO makes the save print "pausa" and wait (up to 20 s, or until
// a line comes on its standard input, after which it goes on): "registro" once the record of a
// rename of the file is on the disk (a disk without second names), "nome" once the file has the new
// number's name, "preparada" once the declaration's side is prepared, "indice" once the index's side
// is committed, "decidido" once a number change is decided and the name the index does not list is
// still there; anything else saves straight through. A transaction found in limbo and decided while
// another attachment of this process held its database is printed ("decidida com outra anexação
// viva"). Exit status: 0 saved (under the number given), 1 not saved, 2 the declaration was not
// found.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <cstdio>

#include <poll.h>
#include <unistd.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/InicioProcesso.h"
#include "suporte/VigiaLimbo.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  const VigiaLimbo vigia;
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 6 && args.size() != 7) {
    std::fprintf(stderr, "uso: grava_cabecalho PASTA_DO_PROGRAMA NI ANO NOME MOMENTO [NOVO_NI]\n");
    return 2;
  }
  Pastas::definePrograma(args[1]);
  const QString momento = args[5];
  const QString novoNi = args.value(6);
  ConfirmacaoDupla::DefineParada([momento](ConfirmacaoDupla::Momento m) {
    const bool pedido = (m == ConfirmacaoDupla::Momento::RegistroNome && momento == u"registro") ||
                        (m == ConfirmacaoDupla::Momento::NomeNovo && momento == u"nome") ||
                        (m == ConfirmacaoDupla::Momento::DeclaracaoPreparada && momento == u"preparada") ||
                        (m == ConfirmacaoDupla::Momento::IndiceConfirmado && momento == u"indice") ||
                        (m == ConfirmacaoDupla::Momento::NomeDecidido && momento == u"decidido");
    if (!pedido) return;
    std::printf("pausa\n");
    std::fflush(stdout);
    QElapsedTimer relogio;
    relogio.start();
    pollfd linha{STDIN_FILENO, POLLIN, 0};
    // An input that ended brings nothing: the wait runs its time.
    while (relogio.elapsed() < 20000 && ::poll(&linha, 1, int(20000 - relogio.elapsed())) > 0) {
      char lido[64];
      if (::read(STDIN_FILENO, lido, sizeof lido) > 0) return;
      if (relogio.elapsed() < 20000) QThread::msleep(20000 - relogio.elapsed());
    }
  });
  int status = 1;
  {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(args[2].size() == 11 ? kNiCpf : kNiCnpj);
    tolv.GetContribuinte().SetNi(args[2]);
    tolv.CarregaAnoCalendario(args[3]);
    TColecaoTolv indice;
    if (!indice.CarregaTolv(tolv)) {
      status = 2;
    } else {
      tolv.GetContribuinte().GetNome().SetNomeComErro(args[4]);
      if (!novoNi.isEmpty()) tolv.GetContribuinte().SetNi(novoNi);
      indice.Salva(tolv);
      // As the head-office change judges it: the declaration under its number's file.
      const bool noArquivo = tolv.GetArquivo().compare(tolv.GetNomeBancoDeclaracao(), Qt::CaseInsensitive) == 0;
      status = FalhasBanco::Alguma() || !noArquivo ? 1 : 0;
    }
    tolv.LiberaItens();
  }
  TColecao::FechaConexoes();
  for (const QString& decidida : vigia.acompanhadas()) std::printf("decidida com outra anexação viva: %s\n", qPrintable(decidida));
  std::printf("%s\n", status == 0 ? "gravado" : "não gravado");
  return status;
}
