// Writes the declaration file of a declaration of a program folder into a folder, as the writing
// wizard does once its verification passed, and prints how the writing ended:
//
//   grava_declaracao PASTA_DO_PROGRAMA NI ANO PASTA_DESTINO [UF] [--texto]
//
// The declaration of the NI (a CPF or a CNPJ with its check digits) and calendar year is loaded
// from the index; UF is the unit of transmission (SP when not given); --texto writes the text copy
// beside the file. A file already there is overwritten. "declaração gravada: PATH" is printed once
// the writer told the file written, with the text copy's path after it when there is one.
// TOLV_REGISTRA_DISCO prints each file or folder put on the disk as it happens (RegistroDisco.h).
// Exit status: 0 written, 1 not written (the reason on stderr), 2 nothing could start (the
// arguments, the program folder, a declaration the index does not list).

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <exception>

#include "RegistroDisco.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/TArquivoTolv.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/InicioProcesso.h"

namespace {

int Grava(QStringList args) {
  const bool texto = args.removeAll(QStringLiteral("--texto")) > 0;
  if (args.size() != 5 && args.size() != 6) {
    std::fprintf(stderr, "uso: grava_declaracao PASTA_DO_PROGRAMA NI ANO PASTA_DESTINO [UF] [--texto]\n");
    return 2;
  }
  const QString pasta = QFileInfo(args[1]).absoluteFilePath();
  if (!QFileInfo(pasta + QStringLiteral("/DADOS/Tolv.FDB")).isFile()) {
    std::fprintf(stderr, "pasta do programa sem DADOS/Tolv.FDB: %s\n", qPrintable(pasta));
    return 2;
  }
  Pastas::definePrograma(pasta);
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  tolv.GetContribuinte().SetTipo(args[2].size() == 11 ? kNiCpf : kNiCnpj);
  tolv.GetContribuinte().SetNi(args[2]);
  tolv.CarregaAnoCalendario(args[3]);
  TColecaoTolv indice;
  if (!indice.CarregaTolv(tolv)) {
    std::fprintf(stderr, "a declaração %s de %s não está na pasta do programa %s\n", qPrintable(args[2]),
                 qPrintable(args[3]), qPrintable(pasta));
    tolv.LiberaItens();
    return 2;
  }
  TArquivoTolv escritor;
  escritor.GetGanchos().ConfirmaSobrescrita = [](const QString& pergunta) {
    std::printf("%s sim\n", qPrintable(pergunta));
    return true;
  };
  PedidoGravacao pedido;
  pedido.Arquivo = QFileInfo(args[4]).absoluteFilePath() + u'/' + ArquivoDeclaracao::Nome(tolv);
  pedido.Uf = args.value(5, QStringLiteral("SP"));
  pedido.CopiaTexto = texto;
  const ResultadoGravacao r = escritor.GravaArquivo(pedido, tolv);
  if (r.Gravada()) {
    std::printf("declaração gravada: %s\n", qPrintable(pedido.Arquivo));
    if (texto)
      std::printf("cópia em texto: %s\n",
                  qPrintable(ArquivoDeclaracao::TrocaExtensao(pedido.Arquivo, QStringLiteral("TXT"))));
  } else {
    std::fprintf(stderr, "%s\n",
                 qPrintable(r.Falhou() ? r.falha : TErro::FormataMensagem(r.Codigo(), QString())));
    std::printf("declaração não gravada\n");
  }
  std::fflush(stdout);
  tolv.LiberaItens();
  return r.Gravada() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  QCoreApplication app(argc, argv);
  bancada::RegistraDiscoSePedido();
  // What stops a step is told in the program's words (TErro and bd::ErroBanco carry them too).
  const auto passo = [](const auto& corpo) {
    try {
      corpo();
    } catch (const EFalhaBanco& e) {
      std::fprintf(stderr, "%s\n", qPrintable(e.Mensagem()));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
    }
  };
  int status = 2;
  passo([&] { status = Grava(app.arguments()); });
  passo([] { TColecao::FechaConexoes(); });
  return status;
}
