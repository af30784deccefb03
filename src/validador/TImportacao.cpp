#include "validador/TImportacao.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QtDebug>

#include <stdexcept>

#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/PastaSegura.h"
#include "nucleo/configuracao/ArquivosDeclaracao.h"
#include "validador/TAnalisadorArquivo.h"
#include "validador/TArquivoDados.h"
#include "validador/TArquivoI.h"
#include "validador/TDataAccess.h"
#include "validador/TFachadaAnalise.h"
#include "validador/TFachadaImportacao.h"
#include "validador/TRegrasAnalisador.h"
#include "validador/TobjectPersistencia.h"

namespace {

// The counters of what the pass stores, from one set of counters into another.
void CopiaGravados(const TArquivoDados::Contadores& de, TArquivoDados::Contadores& para) {
  para.Operadoras = de.Operadoras;
  para.TitularesAdicionados = de.TitularesAdicionados;
  para.DependentesAdicionados = de.DependentesAdicionados;
  para.Fundos = de.Fundos;
  para.ProcessosTrabalho = de.ProcessosTrabalho;
  para.ProcessosFederal = de.ProcessosFederal;
  para.ProcessosEstadual = de.ProcessosEstadual;
  para.RraDeclarante = de.RraDeclarante;
  para.RraProcesso = de.RraProcesso;
  para.Remessas = de.Remessas;
  para.BeneficiariosAdicionados = de.BeneficiariosAdicionados;
  para.BeneficiariosSubstituidos = de.BeneficiariosSubstituidos;
  para.BeneficiariosConsolidados = de.BeneficiariosConsolidados;
}

// A failure of the file under the import pass: it changed since the analysis or could not be read.
class ErroArquivoImportacao : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The system asked the process to end while the pass ran.
class ErroTermino : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const QString kTextoTermino = QStringLiteral("A importação foi interrompida por um pedido de término do sistema.");

}  // namespace

void TImportacao::AvisaFalhaLimpeza(const char* acao, const char* motivo) noexcept {
  if (motivo)
    qWarning("Tolv 2014: falha ao %s a importação: %s", acao, motivo);
  else
    qWarning("Tolv 2014: falha ao %s a importação", acao);
}

QString TImportacao::TextoFalha(const std::exception& e) {
  // The system refused the engine (the disk is full): the message says why in Portuguese, naming
  // the file; the engine's English is no part of it.
  if (const auto* banco = dynamic_cast<const bd::ErroBanco*>(&e)) return banco->mensagem();
  if (const auto* erro = dynamic_cast<const TErro*>(&e)) return erro->Mensagem();
  return QString::fromUtf8(e.what());
}

TImportacao::TImportacao(TArquivoDados& dados)
    : LimiteObjetos(TobjectPersistencia::kLimiteObjetos), m_dados(dados) {}

TImportacao::~TImportacao() = default;

void TImportacao::ConectaModelo() {
  // The connection it replaces is kept for whoever holds it: disconnected, it keeps no file open
  // (the template must be free to be copied for a new declaration).
  FechaBancoImportacao();
  TColecao::ConectaBancoModelo();
}

void TImportacao::AbreBancoImportacao() {
  TArquivoDados& d = m_dados;
  if (m_bancoAberto || d.DeclaracaoExiste) {
    // The statements go before the connection they run on.
    m_banco.reset();
    if (m_bancoAberto) FechaBancoImportacao();
    d.ArquivoBanco = ArquivosDeclaracao::NomeBanco(d.ChaveBanco, {});
    m_banco = TDataAccess::CreateBanco(d.ArquivoBanco);
  } else {
    m_banco.reset();
    ConectaModelo();
    m_banco = std::make_unique<TDataAccess>();
  }
  m_bancoAberto = true;
  m_banco->IdOperadora = 0;
  m_banco->IdTitular = 0;
}

void TImportacao::FechaBancoImportacao() {
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  if (!conexao) return;
  conexao->desconecta();
  conexao->defineArquivo(QString());
}

SomasDeclaracao TImportacao::SomasArmazenadas() {
  return m_dados.DeclaracaoExiste && m_banco ? m_banco->SomasArmazenadas() : SomasDeclaracao();
}

SomasDeclaracao::ParcelasQuadros TImportacao::QuadrosArmazenados(const QString& cpf,
                                                                  const SomasDeclaracao::Regime& regime) {
  return m_dados.DeclaracaoExiste && m_banco ? m_banco->QuadrosArmazenados(cpf, regime)
                                             : SomasDeclaracao::ParcelasQuadros{};
}

int TImportacao::ExisteOperadora(const QString& cnpjBase) { return m_banco ? m_banco->ExisteOperadora(cnpjBase) : 0; }

int TImportacao::ExisteTitular(int operadora, const QString& cpfBase) {
  return m_banco ? m_banco->ExisteTitular(operadora, cpfBase) : 0;
}

int TImportacao::BuscaRemessa(const QString& tipo, const QString& nif, int pais) {
  return m_banco ? m_banco->BuscaRemessa(tipo, nif, pais) : 0;
}

bool TImportacao::ExisteRra() { return m_banco && m_banco->ExisteRra(); }

bool TImportacao::RraJaExiste(const DadosRra& item) { return m_banco && m_banco->RraJaExiste(item); }

void TImportacao::GuardaIdentidade(const QString& arquivo) {
  const QFileInfo info(arquivo);
  m_tamanho = info.exists() ? info.size() : -1;
  m_modificacao = info.exists() ? info.lastModified() : QDateTime();
}

QString TImportacao::MudancaArquivo(const QString& arquivo, bool durante) const {
  QFileInfo info(arquivo);
  info.refresh();
  if (!info.exists()) return QStringLiteral("O arquivo %1 não foi encontrado.").arg(arquivo);
  if (info.size() == m_tamanho && info.lastModified() == m_modificacao) return {};
  return durante ? QStringLiteral("O arquivo %1 foi alterado durante a importação.").arg(arquivo)
                 : QStringLiteral("O arquivo %1 foi alterado depois da análise.").arg(arquivo);
}

void TImportacao::PreAnalisaArquivo(TFachadaAnalise& analise) {
  m_bancoAberto = false;
  m_erroImportacao.clear();
  GuardaIdentidade(analise.Arquivo());
  analise.Analisador().PreAnalisa();
  m_niDeclarante = m_dados.NiDeclarante;
}

void TImportacao::AnalisaArquivo(TFachadaAnalise& analise) {
  analise.Analisador().Analisa();
  m_linhasAnalisadas = m_dados.LinhaAtual();
}

bool TImportacao::PermissaoInf(TArquivoI& leitor, const RegraResolvida& regra) {
  TArquivoDados& d = m_dados;
  // The complementary information comes last: the pass is as good as over.
  d.Concluido = true;
  const QString ni = leitor.GetLinha().Campo(1);
  d.BeneficiarioInfExiste = m_banco->ExisteBeneficiario(QStringLiteral("1"), ni) || m_banco->ExisteBeneficiarioRra(ni);
  leitor.MarcaValido();
  if (!d.BeneficiarioInfExiste) {
    leitor.SetValorLog(ni);
    leitor.SetTextoRegistro(QStringLiteral(" Registro: INF"));
    leitor.SetTextoCampo(QStringLiteral(" Campo: 2    "));
    leitor.ExecutaRegra(regra);
  }
  return leitor.Valido();
}

// What one import pass holds while it runs.
struct TImportacao::Passagem {
  QString caminhoBanco;
  // A declaration that this pass creates goes again when the pass fails or stops: a part of it
  // would look whole. One left marked by an import that died is no more than such a part: this
  // pass takes it as its own new one, and its completion clears the mark that would delete it.
  bool nova = false;
  bool marcada = false;
  // A declaration that existed is kept aside as it is before the pass writes into it with
  // asynchronous writes, which a power cut may leave damaged; the copy goes once what the pass
  // stored is on the disk. Without the copy the pass stores with forced writes.
  bool guardada = false;
  // Without the copy what the pass stores cannot be undone: a record says how far it got, for the next
  // start and open to tell when the system stops the pass part way; it goes however else the pass ends.
  bool semCopia = false;
  // Stopped: the group being filled is completed, then nothing more.
  bool parando = false;
  std::unique_ptr<TobjectPersistencia> persistencia;
  // The counters as they stood at the last commit: after a failure they tell what stayed.
  TArquivoDados::Contadores confirmados;
};

void TImportacao::ImportaArquivo(TFachadaImportacao& importacao) {
  TArquivoDados& d = m_dados;
  m_erroImportacao.clear();
  m_avisoModoEscrita.clear();
  d.NadaGravado = true;
  d.ResumosNaoRefeitos = false;
  d.CabecalhoGravado = false;
  Passagem p;
  const auto descartaSemCopia = qScopeGuard([&p] {
    if (p.semCopia) ImportacaoInacabada::DescartaSemCopia(p.caminhoBanco);
  });
  p.caminhoBanco = DiretorioDados() + u'/' + ArquivosDeclaracao::NomeBanco(d.ChaveBanco, {});
  p.nova = ImportacaoInacabada::Marcada(d.ChaveBanco) || (!d.DeclaracaoExiste && !PastaSegura::ExisteArquivo(p.caminhoBanco));
  p.confirmados = d.Contagem;
  try {
    PreparaDeclaracao(p);
    if (!ComecaArmazenamento(p, importacao)) return;
    ArmazenaLinhas(p, importacao);
    if (p.parando && p.nova) {
      // Stopped into a new declaration: nothing of it stays.
      p.persistencia.reset();
      SemExcecao("desfazer", [&] { m_banco.reset(); });
      DescartaDeclaracaoNova();
      CopiaGravados({}, d.Contagem);
      return;
    }
    ConcluiArmazenamento(p);
  } catch (const ErroTermino& e) {
    Falha(p, QString::fromUtf8(e.what()));
    return;
  } catch (const EFalhaBanco& e) {
    Falha(p, QStringLiteral("A importação não pôde ser concluída: ") + e.Mensagem());
    return;
  } catch (const std::exception& e) {
    Falha(p, QStringLiteral("A importação não pôde ser concluída: ") + TextoFalha(e));
    return;
  }
  SemExcecao("desfazer", [&] { m_banco.reset(); });
  if (AoEtapa) AoEtapa(Etapa::Armazenado);
  ConcluiResumos(p);
}

void TImportacao::PreparaDeclaracao(Passagem& p) {
  QString erro;
  if (p.nova) {
    // On the disk before anything is stored: a process that dies leaves the mark behind.
    if (!ImportacaoInacabada::Marca(m_dados.ChaveBanco, erro)) throw ErroArquivoImportacao(erro.toStdString());
    p.marcada = true;
    return;
  }
  // Copied while nothing holds it: the analysis let it go.
  m_banco.reset();
  FechaBancoImportacao();
  p.guardada = ImportacaoInacabada::Guarda(p.caminhoBanco, erro);
  // The copy of an import that died, still there, may be all that is left of the declaration.
  if (!p.guardada && ImportacaoInacabada::CopiaPendente(p.caminhoBanco))
    throw ErroArquivoImportacao(erro.toStdString());
  // Without the copy the pass stores with forced writes, which a power cut does not undo: nothing to
  // tell. A disk too full for the copy is told by the write that fails, if one does.
}

bool TImportacao::ComecaArmazenamento(Passagem& p, TFachadaImportacao& importacao) {
  TArquivoDados& d = m_dados;
  if (QString erro; !p.nova && !p.guardada) {
    p.semCopia = ImportacaoInacabada::RegistraSemCopia(p.caminhoBanco, importacao.Arquivo(), m_linhasAnalisadas, erro);
    if (!p.semCopia) qWarning("Tolv 2014: %s", qPrintable(erro));
  }
  AbreBancoImportacao();
  if (FalhasBanco::Alguma()) {
    SemExcecao("desfazer", [&] { m_banco.reset(); });
    if (p.nova) DescartaDeclaracaoNova();
    if (p.guardada) DescartaGuardada(p.caminhoBanco);
    return false;
  }
  m_banco->AoConfirmar = [this, &p, &d] {
    p.confirmados = d.Contagem;
    // The line being read opens the group the commit did not take.
    if (p.semCopia) ImportacaoInacabada::AtualizaSemCopia(p.caminhoBanco, d.LinhaAtual() - 1, d.CabecalhoGravado);
    if (AoEtapa) AoEtapa(Etapa::LoteConfirmado);
  };
  m_banco->ResumoDesatualizado = true;
  p.persistencia = std::make_unique<TobjectPersistencia>(*m_banco, d, LimiteObjetos);
  if (!m_banco->AlteraModoEscrita(p.nova || p.guardada)) {
    m_avisoModoEscrita = m_banco->ErroModoEscrita();
    d.Avisa().Exibe(m_avisoModoEscrita, TipoAviso::Aviso);
  }
  if (const QString mudanca = MudancaArquivo(importacao.Arquivo(), false); !mudanca.isEmpty())
    throw ErroArquivoImportacao(mudanca.toStdString());
  return true;
}

void TImportacao::ArmazenaLinhas(Passagem& p, TFachadaImportacao& importacao) {
  TArquivoDados& d = m_dados;
  TArquivoI& leitor = importacao.Leitor();
  TLinhaI& linha = leitor.GetLinha();
  const RegraResolvida maxErros = leitor.Resolve(QStringLiteral("Max_Erros_Avisos"));
  const RegraResolvida existeInf = leitor.Resolve(QStringLiteral("ER_ExisteBeneficiarioInf"));
  bool lida = leitor.LeLinha();
  while (lida) {
    // The system's request to end: what is open is undone at once.
    if (d.Terminado) throw ErroTermino(kTextoTermino.toStdString());
    if (!p.parando) {
      leitor.MarcaValido();
      if (!leitor.ExecutaRegra(maxErros)) d.Interrompe();
      p.parando = d.Interrompido;
    }
    if (d.LinhaImportavel(d.LinhaAtual())) {
      if (p.parando && p.persistencia->ComecaObjeto(linha)) break;
      if (linha.GetTipo() == TTipoRegistro::INF)
        p.persistencia->Importa(linha, [&] { return PermissaoInf(leitor, existeInf); });
      else
        p.persistencia->Importa(linha);
      // The analysis ended at the trailer it accepted: nothing after it is read.
      if (linha.GetTipo() == TTipoRegistro::FIMTOLV) break;
    }
    lida = leitor.LeLinha();
  }
  if (d.Terminado) throw ErroTermino(kTextoTermino.toStdString());
  // Lines the analysis read that this pass did not find: the file was cut or could not be read.
  if (const QString mudanca = MudancaArquivo(importacao.Arquivo(), true); !mudanca.isEmpty())
    throw ErroArquivoImportacao(mudanca.toStdString());
  if (!p.parando && d.LinhaAtual() < m_linhasAnalisadas)
    throw ErroArquivoImportacao(
        QStringLiteral("O arquivo %1 não pôde ser lido até o fim.").arg(importacao.Arquivo()).toStdString());
}

void TImportacao::ConcluiArmazenamento(Passagem& p) {
  TArquivoDados& d = m_dados;
  // The pass's own findings reach the disk before its last commit: a log that cannot take them
  // fails the pass as a refusal of the database does.
  if (!d.DescarregaLog()) throw ErroArquivoImportacao(d.ErroLog().toStdString());
  p.persistencia->Conclui();
  p.persistencia.reset();
  m_banco->RestauraModoEscrita();
  // What the pass stored reaches the disk before the mark or the copy that stands for it goes:
  // with asynchronous writes the engine handed it to the system only.
  if (QString motivo; !Durabilidade::SincronizaArquivo(p.caminhoBanco, &motivo))
    throw ErroArquivoImportacao(QStringLiteral("Não foi possível gravar no disco o banco de dados %1: %2")
                                    .arg(p.caminhoBanco, motivo)
                                    .toStdString());
  d.NadaGravado = false;
  if (p.marcada) {
    QString erro;
    if (!ImportacaoInacabada::Desmarca(d.ChaveBanco, erro)) qWarning("Tolv 2014: %s", qPrintable(erro));
  }
  if (p.guardada) {
    p.guardada = false;
    DescartaGuardada(p.caminhoBanco);
  }
  if (p.semCopia) {
    p.semCopia = false;
    ImportacaoInacabada::DescartaSemCopia(p.caminhoBanco);
  }
}

void TImportacao::Falha(Passagem& p, const QString& texto) {
  // What was not committed is undone, the database let go, and only then its write mode put back
  // (the engine's service must not meet the pass's attachment closing).
  TArquivoDados& d = m_dados;
  d.MarcaFalha();
  SemExcecao("desfazer", [&] { p.persistencia.reset(); });
  SemExcecao("desfazer", [&] {
    if (m_banco) m_banco->Desfaz();
  });
  SemExcecao("desfazer", [&] { FechaBancoImportacao(); });
  SemExcecao("desfazer", [&] { m_banco.reset(); });
  // What failed, one sentence: what stays is the summary's and the report's to say, once, in the
  // user's terms (RelatorioImportacao).
  m_erroImportacao = FechaFrase(texto);
  if (p.nova) p.confirmados = {};
  CopiaGravados(p.confirmados, d.Contagem);
  if (p.semCopia && d.Terminado) {
    p.semCopia = false;
    ImportacaoInacabada::SoltaSemCopia(p.caminhoBanco);
  }
  QString desfeita;
  if (p.guardada && d.Terminado) {
    // The system's stop, which the user did not ask for: the declaration goes back to what it held,
    // as after a kill. The copy, let go, is put back by the declaration's next use or the next
    // start, which tells it.
    p.guardada = false;
    ImportacaoInacabada::SoltaCopia(p.caminhoBanco);
    CopiaGravados({}, d.Contagem);
    m_erroImportacao += QStringLiteral(" O que ela gravou será desfeito: a declaração voltará a ser como era antes "
                                       "dela, com as linhas e o cabeçalho que tinha, na próxima vez que for aberta "
                                       "ou que o programa for iniciado.");
  } else if (p.guardada && !SincronizaEDescarta(p.caminhoBanco, desfeita)) {
    // What stays is told as kept once it is on the disk; when it cannot be, the declaration goes
    // back to what it held before.
    p.guardada = false;
    CopiaGravados({}, d.Contagem);
    d.CabecalhoGravado = false;
    m_erroImportacao += u' ' + desfeita;
  } else if (p.nova) {
    d.CabecalhoGravado = false;
    // Unmarked, the declaration is another import's, or nothing of it was made yet.
    if (p.marcada) DescartaDeclaracaoNova();
  } else {
    d.NadaGravado = false;
  }
}

void TImportacao::ConcluiResumos(const Passagem& p) {
  TArquivoDados& d = m_dados;
  // Stopped into a declaration that existed: what was stored stays, its summaries marked out of
  // date are rebuilt when it is opened.
  QString resumos;
  if (!p.parando) {
    try {
      ReconstroiResumos();
    } catch (const std::exception& e) {
      resumos = TextoFalha(e);
    } catch (const EFalhaBanco& e) {
      resumos = e.Mensagem();
    }
  }
  SemExcecao("desfazer", [&] { FechaBancoImportacao(); });
  // The summaries too, before the run is told complete.
  if (QString motivo; resumos.isEmpty() && !Durabilidade::SincronizaArquivo(p.caminhoBanco, &motivo)) {
    d.MarcaFalha();
    m_erroImportacao = QStringLiteral("A importação não pôde ser concluída: não foi possível gravar no disco o banco de "
                                      "dados %1: %2. Os dados importados permanecem na declaração.")
                           .arg(p.caminhoBanco, motivo);
    return;
  }
  if (!resumos.isEmpty()) {
    // What was stored stays, its summaries marked out of date; the run did not end well.
    d.MarcaFalha();
    d.ResumosNaoRefeitos = true;
    m_erroImportacao = QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam ser "
                                      "refeitos. Mensagem retornada: ") +
                       resumos + QStringLiteral(" Os dados importados permanecem na declaração.");
    return;
  }
  if (!p.parando) d.Conclui();
}

void TImportacao::Declarante(TTolv& tolv) const {
  tolv.GetContribuinte().SetTipo(m_dados.TipoDeclarante);
  tolv.GetContribuinte().SetNiComErro(m_niDeclarante);
  tolv.CarregaAnoCalendario(m_dados.AnoCalendario);
}

void TImportacao::ReconstroiResumos() {
  TErros erros;
  TTolv tolv;
  tolv.SetErros(&erros);
  Declarante(tolv);
  TColecaoTolv declaracoes;
  if (!declaracoes.CarregaTolv(tolv)) return;
  TColecaoResumo resumos(tolv);
  resumos.AtualizaResumos();
}

void TImportacao::DescartaDeclaracaoNova() {
  TArquivoDados& d = m_dados;
  SemExcecao("desfazer", [&] { FechaBancoImportacao(); });
  if (const QString falha = ImportacaoInacabada::ExcluiDeclaracao(d.ChaveBanco); !falha.isEmpty()) {
    // The mark stays: the next start tries again, which is what the user is told beside the reason.
    m_erroImportacao += (m_erroImportacao.isEmpty() ? QString() : QStringLiteral(" ")) +
                        QStringLiteral("A declaração incompleta não pôde ser removida agora e será removida no "
                                       "próximo início do programa: ") +
                        falha;
    return;
  }
  // Stopped by the system, the mark stays, let go, for the next start to tell that the import did not
  // end.
  if (d.Terminado) {
    ImportacaoInacabada::SoltaMarca(d.ChaveBanco);
    return;
  }
  QString erro;
  if (!ImportacaoInacabada::Desmarca(d.ChaveBanco, erro)) qWarning("Tolv 2014: %s", qPrintable(erro));
}

void TImportacao::DescartaGuardada(const QString& banco) {
  QString erro;
  if (!ImportacaoInacabada::Descarta(banco, erro)) qWarning("Tolv 2014: %s", qPrintable(erro));
}

bool TImportacao::SincronizaEDescarta(const QString& banco, QString& desfeita) {
  QString motivo;
  if (Durabilidade::SincronizaArquivo(banco, &motivo)) {
    DescartaGuardada(banco);
    return true;
  }
  desfeita = QStringLiteral("Não foi possível gravar no disco o banco de dados %1: %2.").arg(banco, motivo);
  const ImportacaoInacabada::Resultado r = ImportacaoInacabada::Desfaz(banco);
  desfeita += r.reposicao == ImportacaoInacabada::Reposicao::Reposta
                  ? QStringLiteral(" A declaração voltou a ser como era antes da importação, com as linhas e o "
                                   "cabeçalho que tinha.")
                  : u' ' + r.mensagem;
  return false;
}
