#include "validador/TArqComprovante.h"

#include <algorithm>

#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TColecaoComprovantePF.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/comprovantes/TRegistroComprovante.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TBeneficiarioTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/sistema/ArquivoBinario.h"
#include "validador/LeitorLinhas.h"
#include "validador/TListaValidadores.h"
#include "validador/TLogErros.h"

const QString TArqComprovante::kTamanhoInvalido = QStringLiteral("Tamanho de Linha Inválido: ");
const QString TArqComprovante::kNaoConsta = QStringLiteral("Beneficiário não consta da Tolv.");
const QString TArqComprovante::kSoFinanceiros = QStringLiteral(
    "Beneficiário possui apenas rendimentos financeiros.  Este programa não emite comprovante de rendimentos "
    "financeiros.");
const QString TArqComprovante::kDuplicado = QStringLiteral("Beneficiário duplicado no arquivo.");
const QString TArqComprovante::kRetornoNaLinha =
    QStringLiteral("Linha contém um retorno de carro (CR) fora do fim da linha, caractere não permitido.");

namespace {

// The amounts of box 4 that a line gives, in the order they are tried, with the names that the
// rejection names them by.
struct Valor4 {
  int campo;
  const char16_t* nome;
  TMonetario& (*valor)(TQuadroRendIsentos&);
};

const Valor4 kValores[] = {
    {5, u"Aposentadoria", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha01(); }},
    {6, u"Diarias", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha02(); }},
    {7, u"Pensão Alimentícia", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha03(); }},
    {8, u"Lucro de PJ", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha04(); }},
    {9, u"Titular de Microempresa", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha05(); }},
    // Stored as line 7 of the statement, and "Outros" as line 8.
    {10, u"Indenizações", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetLinha06(); }},
    {12, u"Outros", [](TQuadroRendIsentos& q) -> TMonetario& { return q.GetSomaOutros(); }},
};

// The free texts of a line, with the names a refusal names them by.
struct Texto4 {
  int campo;
  const char16_t* nome;
};

const Texto4 kDescricao{11, u"Descrição de Outros Rendimentos Isentos"};
const Texto4 kInformacoes{13, u"Informações Complementares"};

// A CR in one of the fields that refuse it, from field 5 to field 13 (field 1 has refused its
// line before).
bool RetornoEmCampoLido(const QString& linha) {
  constexpr qsizetype kInicio = 56, kFim = 421;
  const qsizetype i = linha.indexOf(u'\r', kInicio);
  return i >= 0 && i < kFim;
}

QString SemBrancosFinais(const QString& texto) {
  qsizetype fim = texto.size();
  while (fim > 0 && texto[fim - 1] == u' ') --fim;
  return texto.left(fim);
}

}  // namespace

TArqComprovante::TArqComprovante(TTolv& declaracao, const QString& arquivo)
    : m_declaracao(&declaracao), m_arquivo(arquivo) {}

TArqComprovante::~TArqComprovante() = default;

QString TArqComprovante::RaizLog(const TTolv& declaracao) {
  return declaracao.GetContribuinte().GetNiDigitos() + u'_' + declaracao.GetAnoCalendario();
}

void TArqComprovante::Prepara() {
  if (!m_beneficiario) {
    m_erros = std::make_unique<TErros>();
    m_beneficiario = std::make_unique<TBeneficiarioTolv>(m_declaracao);
    // The number's findings go to a list of the reader's own, not to the declaration's.
    m_beneficiario->SetErros(m_erros.get());
    m_comprovante = std::make_unique<TComprovantePF>(*m_beneficiario);
    m_log = std::make_unique<TLogErros>();
    m_registro = std::make_unique<TRegistroComprovante>();
  }
  TColecaoBeneficiario& beneficiarios = m_declaracao->GetColecaoBeneficiario();
  beneficiarios.SetModoLista(false);
  beneficiarios.SetInterativo(false);
  // Batch use: the duplicate control goes on and forgets the persons of an earlier run.
  m_declaracao->GetColecaoComprovante().GetColecaoPF().SetInterativo(false);
  m_importadas = 0;
  m_rejeitadas = 0;
}

void TArqComprovante::Importa(const Progresso& progresso) {
  Prepara();
  m_falha.clear();
  int64_t total = 0;
  {
    ArquivoBinario binario;
    if (!AbreArquivoBinario(binario, m_arquivo, 1, 0)) return;
    total = binario.quantidade();
  }
  LeitorLinhas leitor;
  // Fields end at 421; a longer line is kept only as far as a log line needs, whatever its length.
  leitor.DefineLimite(kLimiteLinha);
  // A line ends at LF or CR LF: a CR alone is a control byte of its line, which refuses the line
  // whole under its own number, never a cut that stores its first part.
  leitor.DefineFimDeLinha(LeitorLinhas::FimDeLinha::Lf);
  if (!leitor.Abre(m_arquivo)) {
    m_falha = QStringLiteral("Não foi possível abrir o arquivo ") + m_arquivo + QStringLiteral(": ") + leitor.TextoErro();
    return;
  }
  m_lidas = 0;
  m_raizLog = RaizLog(*m_declaracao);
  m_log->Inicia(m_raizLog);

  int64_t lidos = 0;
  QString linha;
  int64_t bytes = 0;
  while (!m_cancelado && leitor.Le(linha, bytes)) {
    m_registro->SetLinha(linha);
    ++m_lidas;
    lidos += bytes + 2;
    if (m_registro->TamanhoValido()) {
      if (ImportaLinha(leitor.Recusados(), leitor.RetornoIsolado()))
        ++m_importadas;
      else
        ++m_rejeitadas;
    } else if (!m_registro->Vazia()) {
      Rejeita(kTamanhoInvalido + QString::number(m_registro->GetLinha().size()));
      ++m_rejeitadas;
    }
    if (progresso) progresso(std::min(lidos, total), total);
  }
  if (leitor.Erro())
    m_falha = QStringLiteral("Não foi possível ler o arquivo ") + m_arquivo + QStringLiteral(": ") + leitor.TextoErro();
  leitor.Fecha();
  if (progresso) progresso(total, total);
  // What is stored since the last batch commit is kept now, not when the collection goes.
  TColecaoComprovantePF& comprovantes = m_declaracao->GetColecaoComprovante().GetColecaoPF();
  comprovantes.ConfirmaTransacaoRetendo();
  comprovantes.SetInterativo(true);
  m_log->Finaliza();
  if (m_falha.isEmpty()) m_falha = m_log->Falha();
}

void TArqComprovante::Rejeita(const QString& mensagem) {
  m_log->Registra(m_lidas, mensagem, m_registro->GetLinha());
}

bool TArqComprovante::ImportaLinha(bool recusados, bool retorno) {
  QString campo;
  m_registro->GetCampo(1, campo);
  m_erros->Limpa();
  m_beneficiario->SetNiComErro(campo);
  if (m_erros->GetQuantidade() > 0) {
    Rejeita(m_erros->GetErro(0).GetMensagem());
    return false;
  }
  if (!m_declaracao->GetColecaoBeneficiario().Busca(*m_beneficiario)) {
    Rejeita(kNaoConsta);
    return false;
  }
  TColecaoComprovante& comprovantes = m_declaracao->GetColecaoComprovante();
  m_comprovante->Limpar();
  comprovantes.CarregaComprovante(*m_comprovante);
  if (!m_comprovante->TemRendimentos()) {
    Rejeita(kSoFinanceiros);
    return false;
  }

  TQuadroRendIsentos& quadro = m_comprovante->GetQuadro4();
  QString mensagem;
  const auto recusa = [&mensagem](const char16_t* nome, const QString& motivo) {
    if (!mensagem.isEmpty()) mensagem += QStringLiteral("; ");
    mensagem += QString::fromUtf16(nome) + QStringLiteral(": ") + motivo;
  };
  for (const Valor4& v : kValores) {
    m_registro->GetCampo(v.campo, campo);
    const int codigo = v.valor(quadro).SetValorImportacao(campo);
    if (codigo != 0) recusa(v.nome, TErro::TextoMensagem(codigo));
  }
  // A byte that Windows-1252 leaves undefined (a file written as UTF-8: "Á" is C3 81) cannot be
  // stored, and a control byte would be stored and delivered: the line is refused with the text the
  // declaration's import gives such a field.
  const auto texto = [&](const Texto4& t) {
    m_registro->GetCampo(t.campo, campo);
    if (recusados && LeitorLinhas::TemRecusado(campo))
      recusa(t.nome, TListaValidadores::MensagemOriginal(Validador::ER_Formato));
    return SemBrancosFinais(campo);
  };
  quadro.GetDescricao().SetValor(texto(kDescricao));
  m_comprovante->GetInfoComplementar().SetValor(texto(kInformacoes));
  // Where a field holds it, the field tells it; elsewhere the line is refused all the same, never
  // stored as if what an editor shows as the next line were not there.
  if (retorno && !RetornoEmCampoLido(m_registro->GetLinha())) {
    if (!mensagem.isEmpty()) mensagem += QStringLiteral("; ");
    mensagem += kRetornoNaLinha;
  }
  if (!mensagem.isEmpty()) {
    Rejeita(mensagem);
    return false;
  }
  // Every line reaches the store, so that a second line of a beneficiary is told as a duplicate
  // even when it changes nothing of the statement.
  m_comprovante->SetModificado(true);
  if (comprovantes.GravaComprovante(*m_comprovante) == TColecaoComprovantePF::kDuplicado) {
    Rejeita(kDuplicado);
    return false;
  }
  return true;
}
