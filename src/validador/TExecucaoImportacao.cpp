#include "validador/TExecucaoImportacao.h"

#include <QFileInfo>
#include <QtDebug>

#include <optional>
#include <stdexcept>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "validador/TAnalisadorArquivo.h"
#include "validador/TArquivo.h"
#include "validador/TArquivoI.h"
#include "validador/TFachadaAnalise.h"
#include "validador/TFachadaImportacao.h"
#include "validador/TImportacao.h"

namespace {

// Runs a step of the run: the text of a failure it raised that no pass handled (empty for one of
// unknown kind), or nothing. The database failure that ends the program goes on up.
template <class F>
std::optional<QString> FalhaDe(F&& passo) {
  try {
    passo();
    return std::nullopt;
  } catch (const EFalhaBanco&) {
    throw;
  } catch (const std::exception& e) {
    return TImportacao::TextoFalha(e);
  } catch (...) {
    return QString();
  }
}

}  // namespace

QString TExecucaoImportacao::RecusaArquivo(const QString& arquivo) {
  // A pipe or a device is no file: opening one may wait for good, reading one may never end.
  const QFileInfo info(arquivo);
  return info.isFile() && info.isReadable() ? QString() : QStringLiteral("arquivo não encontrado ou ilegível");
}

TExecucaoImportacao::TExecucaoImportacao(TArquivoDados& dados, TColecaoTolv& indice)
    : m_dados(dados), m_indice(indice), m_driver(std::make_unique<TImportacao>(dados)) {}

// The facades go before the driver whose database they read.
TExecucaoImportacao::~TExecucaoImportacao() {
  m_importacao.reset();
  m_analise.reset();
  m_tolv.reset();
}

void TExecucaoImportacao::DefineProgresso(TArquivoDados::Progresso analise, TArquivoDados::Progresso importacao) {
  m_progressoAnalise = std::move(analise);
  m_progressoImportacao = std::move(importacao);
}

void TExecucaoImportacao::LiberaAnalise() {
  if (m_analise) m_analise->Fecha();
  m_analise.reset();
}

void TExecucaoImportacao::PreAnalisa(const QString& arquivo) {
  TArquivoDados& d = m_dados;
  m_erro.clear();
  m_canceladoNaAnalise = false;
  m_outroEstabelecimento = false;
  m_importacao.reset();
  LiberaAnalise();
  m_tolv.reset();
  m_erros = std::make_unique<TErros>();
  m_tolv = std::make_unique<TTolv>();
  m_tolv->SetErros(m_erros.get());
  m_tolv->TempoDecorrido();
  m_fase = Fase::Analise;
  const std::optional<QString> falha = FalhaDe([&] {
    m_driver->ConectaModelo();
    m_analise = std::make_unique<TFachadaAnalise>(d, *m_driver, *m_driver);
    d.SetBarraProgresso(m_progressoAnalise);
    if (!m_analise->Abre(arquivo)) {
      // The user gave up opening it.
      m_erro = QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + u'.';
      d.MarcaFalha();
    } else {
      m_driver->PreAnalisaArquivo(*m_analise);
      // What the header gave the log is on the disk before anything is shown of it.
      d.DescarregaLog();
    }
  });
  if (falha) Falha(*falha);
  if (d.Falhou) {
    d.ZeraGravados();
    LiberaAnalise();
    m_fase = Fase::Nenhuma;
    d.Interrompe();
    return;
  }
  // The index as it stands now: an earlier import may have added the declarant's row. A database
  // that refuses the declarant's declaration fails the run as the analysis would.
  const std::optional<QString> recusa = FalhaDe([&] {
    m_indice.Atualiza();
    d.DeclaracaoExiste = CarregaDeclaracaoDoAno(d.AnoCalendario, d.SituacaoEspecial);
    if (!d.DeclaracaoExiste) CalculaOutroEstabelecimento();
  });
  if (!recusa) return;
  Falha(*recusa);
  TImportacao::SemExcecao("encerrar", [&] { m_driver->FechaBancoImportacao(); });
  d.ZeraGravados();
  d.Interrompe();
}

bool TExecucaoImportacao::CarregaDeclaracaoDoAno(const QString& ano, bool especial) {
  TArquivoDados& d = m_dados;
  TTolv& tolv = *m_tolv;
  m_erros->Limpa();
  tolv.GetContribuinte().SetTipo(d.TipoDeclarante);
  tolv.GetContribuinte().SetNiComErro(d.NiDeclarante);
  tolv.CarregaAnoCalendario(ano);
  try {
    tolv.SetSituacaoEspecial(especial ? 1 : 0);
  } catch (const TErro&) {
    // A year after the regular one is special whatever the file says.
  }
  tolv.SetTolvDK(QString());
  // Half-made by an import that died, as its mark says: it goes before anything reads its database,
  // which a power cut may have left damaged, and this import makes it anew.
  if (const QString chave = d.NiDeclarante + ano; ImportacaoInacabada::Marcada(chave)) {
    bool ficou = false;
    const QString aviso = ImportacaoInacabada::RecuperaMarca(chave, &ficou);
    if (ficou) throw std::runtime_error(aviso.toStdString());
    if (!aviso.isEmpty()) {
      d.Avisa().Exibe(aviso, TipoAviso::Aviso);
      m_indice.Atualiza();
    }
  }
  return m_indice.RecarregaTolv(tolv);
}

bool TExecucaoImportacao::CalculaOutroEstabelecimento() {
  m_outroEstabelecimento = m_dados.TipoDeclarante == 2 && m_indice.ExisteOutroEstabelecimento(*m_tolv);
  return m_outroEstabelecimento;
}

void TExecucaoImportacao::DefineAno(const QString& ano, bool especial, bool existe) {
  TArquivoDados& d = m_dados;
  d.DeclaracaoExiste = existe;
  d.SituacaoEspecial = especial;
  d.AnoCalendario = ano;
  d.ChaveBanco = d.NiDeclarante + ano;
  d.Tolv().CarregaAnoCalendario(ano);
  if (existe) AdotaIndicadores();
}

void TExecucaoImportacao::AdotaIndicadores() {
  TArquivoDados& d = m_dados;
  const TTolv& t = *m_tolv;
  d.IndFundo = t.GetInAdmFC() != 0;
  d.IndProcesso = t.GetInAdvogado() != 0;
  d.IndExterior = t.GetInRemessa() != 0;
  d.IndSocioOstensivo = t.GetInOstensivo() != 0;
  d.IndServicosNotariais = t.GetInServicoNotarial() != 0;
  d.IndPlanoSaude = t.GetInPlanoSaude() != 0;
  d.IndCopa = t.GetInCopa() != 0;
}

TExecucaoImportacao::Fim TExecucaoImportacao::AnalisaEImporta(const std::function<bool()>& confirmaRra) {
  Fim fim = Fim::Falhou;
  if (const std::optional<QString> falha = FalhaDe([&] { fim = Passes(confirmaRra); })) {
    Falha(*falha);
    m_dados.Avisa().Exibe(m_erro, TipoAviso::Erro);
    return Fim::Falhou;
  }
  return fim;
}

void TExecucaoImportacao::Falha(const QString& motivo) {
  TArquivoDados& d = m_dados;
  m_erro = (m_fase == Fase::Importacao ? QStringLiteral("A importação não pôde ser concluída: ")
                                       : QStringLiteral("A análise do arquivo não pôde ser concluída: ")) +
           (motivo.isEmpty() ? QStringLiteral("ocorreu um erro inesperado.") : FechaFrase(motivo));
  d.MarcaFalha();
  // The analysis stored nothing; the import pass undid what it had not committed.
  if (d.NadaGravado) d.ZeraGravados();
  // Nothing of the run stays open: its files, and the database of a declaration that existed.
  TImportacao::SemExcecao("encerrar", [&] { m_importacao.reset(); });
  TImportacao::SemExcecao("encerrar", [&] { LiberaAnalise(); });
  if (d.DeclaracaoExiste) TImportacao::SemExcecao("encerrar", [&] { m_driver->FechaBancoImportacao(); });
  m_fase = Fase::Nenhuma;
}

TExecucaoImportacao::Fim TExecucaoImportacao::Passes(const std::function<bool()>& confirmaRra) {
  TArquivoDados& d = m_dados;
  if (!m_analise) {
    d.MarcaFalha();
    return Fim::Falhou;
  }
  m_fase = Fase::Analise;
  m_driver->AnalisaArquivo(*m_analise);
  if (m_canceladoNaAnalise) {
    // The user's stop during the analysis forgets what it found.
    m_analise->Fecha();
    d.ReiniciaLog();
  } else {
    // Every finding on the disk before anything is stored: a log that cannot take them fails
    // the run here, with nothing imported.
    d.DescarregaLog();
  }
  if (d.Falhou) {
    // Nothing is imported; what the analysis refused stays counted.
    d.ZeraGravados();
    LiberaAnalise();
    m_fase = Fase::Nenhuma;
    return Fim::Falhou;
  }
  if (d.Interrompido) {
    d.ZeraTotaisImportacao();
    LiberaAnalise();
    m_fase = Fase::Nenhuma;
    if (d.Terminado)
      m_erro = QStringLiteral("A importação foi interrompida por um pedido de término do sistema. Nenhum dado foi "
                              "importado.");
    return Fim::Interrompido;
  }
  m_analise->Fecha();
  m_importacao = std::make_unique<TFachadaImportacao>(*m_analise);
  m_analise.reset();
  m_fase = Fase::Importacao;
  Fim fim = Fim::Concluido;
  if (d.Concluido) {
    d.SetBarraProgresso(m_progressoImportacao);
    if (!m_importacao->Leitor().Abre(m_importacao->Arquivo())) {
      m_erro = QStringLiteral("Não foi possível abrir o arquivo ") + m_importacao->Arquivo() + u'.';
      d.MarcaFalha();
      d.ZeraGravados();
    } else if (d.RraNaBase && d.ExisteRra && confirmaRra && !confirmaRra()) {
      fim = Fim::RraRecusado;
    } else {
      m_driver->ImportaArquivo(*m_importacao);
      if (!m_driver->ErroImportacao().isEmpty()) {
        m_erro = m_driver->ErroImportacao();
        d.Avisa().Exibe(m_erro, TipoAviso::Erro);
      }
    }
    m_importacao->Leitor().Fecha();
  }
  m_importacao.reset();
  m_fase = Fase::Nenhuma;
  if (fim == Fim::RraRecusado) return fim;
  if (d.Falhou) return Fim::Falhou;
  return d.Interrompido ? Fim::Interrompido : Fim::Concluido;
}

void TExecucaoImportacao::Cancela() {
  TArquivoDados& d = m_dados;
  if (m_fase == Fase::Analise && m_analise) m_canceladoNaAnalise = true;
  d.Interrompe();
}

void TExecucaoImportacao::FechaAnalise() {
  LiberaAnalise();
  m_fase = Fase::Nenhuma;
}

void TExecucaoImportacao::Abandona() {
  TArquivoDados& d = m_dados;
  if (m_fase == Fase::Analise) {
    LiberaAnalise();
    d.ReiniciaLog();
    d.Interrompe();
  } else if (m_fase == Fase::Importacao) {
    d.Interrompe();
  }
  m_fase = Fase::Nenhuma;
}

QString TExecucaoImportacao::TempoDecorrido() { return m_tolv ? m_tolv->TempoDecorrido() : QString(); }

TExecucaoImportacao::Fim TExecucaoImportacao::ImportaArquivo(const QString& arquivo) {
  TArquivoDados& d = m_dados;
  if (const QString recusa = RecusaArquivo(arquivo); !recusa.isEmpty()) {
    m_erro = QStringLiteral("Não foi possível abrir o arquivo %1: %2.").arg(arquivo, recusa);
    d.MarcaFalha();
    return Fim::Falhou;
  }
  QString primeira;
  TArquivo::LePrimeiraLinha(arquivo, primeira, d.Avisa());
  d.VersaoLeiaute = TAnalisadorArquivo::VersaoLeiaute(primeira.toUpper());
  d.DecisaoTodos = 0;
  d.ReiniciaLog();
  if (d.VersaoLeiaute == 0) {
    m_erro = QStringLiteral("O arquivo não obedece o leiaute definido pela BVD.");
    d.MarcaFalha();
    return Fim::Falhou;
  }
  PreAnalisa(arquivo);
  if (d.Falhou) return Fim::Falhou;
  d.ChaveBanco = d.NiDeclarante + d.AnoCalendario;
  if (d.DeclaracaoExiste) {
    AdotaIndicadores();
  } else if (m_outroEstabelecimento) {
    m_erro = TErro::FormataMensagem(Mensagens::kOutroEstabelecimento, m_tolv->GetContribuinte().GetNiFormatado());
    d.Avisa().Exibe(m_erro, TipoAviso::Erro);
    LiberaAnalise();
    m_fase = Fase::Nenhuma;
    d.MarcaFalha();
    return Fim::Falhou;
  }
  return AnalisaEImporta([] { return true; });
}
