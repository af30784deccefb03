// Imports a declaration text file of any of the three layouts into a program folder, as the
// import wizard does with its default choices (the declaration the file names, or the existing
// one of its year with the stored line kept on each duplicate), and prints the counters of the
// import report and how the run ended:
//
//   importa_declaracao ARQUIVO PASTA_DO_PROGRAMA
//
// The findings log goes to PASTA_DO_PROGRAMA/DADOS/TEMP/dec.log. Exit status: 0 imported,
// 1 stopped or failed, 2 the file or the program folder could not be used.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

#include "nucleo/TColecao.h"
#include "plataforma/sistema/Pastas.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TSessaoImportacao.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "uso: importa_declaracao ARQUIVO PASTA_DO_PROGRAMA\n");
    return 2;
  }
  const QFileInfo arquivo(args[1]);
  const QString pasta = QFileInfo(args[2]).absoluteFilePath();
  if (!arquivo.isFile() || !arquivo.isReadable()) {
    std::fprintf(stderr, "arquivo não encontrado ou ilegível: %s\n", qPrintable(args[1]));
    return 2;
  }
  for (const char* banco : {"/DADOS/Tolv.FDB", "/DADOS/TOLV2014PD.FDB"}) {
    if (!QFileInfo(pasta + QString::fromLatin1(banco)).isFile()) {
      std::fprintf(stderr, "pasta do programa sem %s: %s\n", banco, qPrintable(pasta));
      return 2;
    }
  }
  Pastas::definePrograma(pasta);
  const QString temporaria = pasta + QStringLiteral("/DADOS/TEMP");
  if (!QDir().mkpath(temporaria)) {
    std::fprintf(stderr, "não foi possível criar %s\n", qPrintable(temporaria));
    return 2;
  }

  int status = 1;
  {
    TSessaoImportacao sessao(temporaria + QStringLiteral("/dec.log"));
    TArquivoDados& dados = sessao.Dados();
    if (!dados.ErroLog().isEmpty()) {
      std::fprintf(stderr, "%s\n", qPrintable(dados.ErroLog()));
      return 2;
    }
    const TExecucaoImportacao::Fim fim = sessao.Execucao().ImportaArquivo(arquivo.absoluteFilePath());
    dados.FechaLog();
    if (dados.VersaoLeiaute == 0) {
      std::fprintf(stderr, "leiaute não reconhecido na primeira linha\n");
      status = 2;
    } else {
      const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(dados);
      std::printf("leiaute %d\n", dados.VersaoLeiaute);
      for (const auto& c : RelatorioImportacao::ContadoresRelatorio(totais))
        std::printf("%s %d\n", qPrintable(c.legenda.trimmed()), c.valor);
      std::printf("situação: %d\n", totais.situacao);
      const QString texto = RelatorioImportacao::TextoSituacao(totais.situacao, totais.rraDuplicado);
      if (!texto.isEmpty()) std::printf("%s\n", qPrintable(texto));
      if (!sessao.Execucao().Erro().isEmpty()) std::printf("%s\n", qPrintable(sessao.Execucao().Erro()));
      if (!dados.ErroLog().isEmpty()) std::printf("%s\n", qPrintable(dados.ErroLog()));
      const bool importado = fim == TExecucaoImportacao::Fim::Concluido && !dados.Falhou && !dados.Interrompido;
      std::printf("%s\n", importado ? "importação concluída" : "importação não concluída");
      status = importado ? 0 : 1;
    }
  }
  TColecao::FechaConexoes();
  return status;
}
