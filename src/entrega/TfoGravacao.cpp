#include "entrega/TfoGravacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

#include "entrega/ArquivoDeclaracao.h"
#include "entrega/BlocosArquivo.h"
#include "entrega/ContextoGravacao.h"
#include "entrega/ErroGravacao.h"
#include "entrega/IDestinoBytes.h"
#include "entrega/LinhaRegistro.h"
#include "entrega/RotinasGravacao.h"
#include "entrega/SaidaDeclaracao.h"
#include "entrega/TCompositorRegistros.h"
#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/integridade/EnvelopeTolv.h"
#include "plataforma/integridade/ErroIntegridade.h"
#include "plataforma/integridade/Integridade.h"
#include "plataforma/sistema/Cp1252.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"

namespace {

// A file under a temporary name beside its target, removed unless it took the target's place. The
// folder is the user's choice: a link to it is followed once, so that the file, its rename and the
// folder's entry are all on the one the user meant.
class Provisorio {
 public:
  explicit Provisorio(const QString& alvo) {
    const QFileInfo info(alvo);
    const QString real = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString pasta = real.isEmpty() ? info.absolutePath() : real;
    m_alvo = pasta + u'/' + info.fileName();
    m_arquivo.setFileTemplate(pasta + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
  }
  ~Provisorio() {
    m_arquivo.close();
    // Nothing half-written is left behind; a temporary name that cannot be removed is all the
    // harm a failure here can do.
    if (m_criado && !m_colocado && !QFile::remove(m_arquivo.fileName()))
      qWarning("Arquivo temporário não removido: %s", qPrintable(m_arquivo.fileName()));
  }
  bool Cria() {
    m_arquivo.setAutoRemove(false);
    errno = 0;
    m_criado = m_arquivo.open();
    if (!m_criado) m_erro = ErroSistema::MotivoArquivo(m_arquivo, errno);
    return m_criado;
  }
  QFileDevice& Arquivo() { return m_arquivo; }
  QString Caminho() const { return m_arquivo.fileName(); }
  bool Fecha() {
    errno = 0;
    m_arquivo.close();
    if (m_arquivo.error() == QFileDevice::NoError) return true;
    m_erro = ErroSistema::MotivoArquivo(m_arquivo, errno);
    return false;
  }
  // Why the last step failed, in the user's words.
  const QString& Erro() const { return m_erro; }
  // Its data on the disk, then one rename over the target, then the folder: the old file stays
  // whole until the new one, whole, replaces it, and the new one is there after a power cut.
  bool Coloca() {
    m_arquivo.close();
    if (!Durabilidade::Substitui(Caminho(), m_alvo, &m_erro)) return false;
    m_colocado = true;
    return true;
  }
  // Fills the file with a copy of another one.
  bool CopiaDe(const QString& origem) {
    QFile entrada(origem);
    errno = 0;
    if (!entrada.open(QIODevice::ReadOnly)) return Falha(entrada);
    QByteArray bloco;
    for (;;) {
      errno = 0;
      bloco = entrada.read(1 << 20);
      if (bloco.isEmpty()) break;
      errno = 0;
      if (m_arquivo.write(bloco) != bloco.size()) return Falha(m_arquivo);
    }
    if (entrada.error() != QFileDevice::NoError) return Falha(entrada);
    errno = 0;
    return m_arquivo.flush() || Falha(m_arquivo);
  }

 private:
  // The reason of a file's failure, errno as it stood right after the call.
  bool Falha(const QFileDevice& arquivo) {
    m_erro = ErroSistema::MotivoArquivo(arquivo, errno);
    return false;
  }

  QString m_alvo;
  QTemporaryFile m_arquivo;
  bool m_criado = false;
  bool m_colocado = false;
  QString m_erro;
};

QByteArray SimNao(bool sim) { return sim ? QByteArrayLiteral("S") : QByteArrayLiteral("N"); }

// A fixed-width piece of the reserved area: blanks on the right, cut to the width.
QByteArray Fixo(const QString& texto, int largura) {
  return Cp1252::codifica(texto).leftJustified(largura, ' ', true);
}

// The reserved area's total tax: whole cents in 15 digits.
constexpr int kDigitosImposto = 15;
constexpr int64_t kMaiorImposto = 999'999'999'999'999;

// An amount in whole cents as the user reads it ("10.399.999.999.998,96"), also one past what a
// Valor holds.
QString FormataCentavos(__int128 centavos) {
  __int128 v = centavos < 0 ? -centavos : centavos;
  QString digitos;
  do {
    digitos.prepend(QChar(u'0' + int(v % 10)));
    v /= 10;
  } while (v > 0);
  digitos = digitos.rightJustified(3, u'0');
  QString reais = digitos.left(digitos.size() - 2);
  for (qsizetype i = reais.size() - 3; i > 0; i -= 3) reais.insert(i, u'.');
  return (centavos < 0 ? QStringLiteral("-") : QString()) + reais + u',' + digitos.right(2);
}

// Refuses a total of tax in cents that the reserved area's positions cannot carry: it is never cut
// to them, and the file is not written.
void ConfereImposto(__int128 imposto) {
  if (imposto >= 0 && imposto <= kMaiorImposto) return;
  throw ErroGravacao(QStringLiteral("EImpostoTotal"),
                     QStringLiteral("A declaração não pode ser gravada: o total do imposto retido na declaração, "
                                    "%1, passa de %2, o maior total que o arquivo da declaração comporta. Corrija "
                                    "os valores do imposto e grave a declaração novamente.")
                         .arg(FormataCentavos(imposto), FormataCentavos(kMaiorImposto)),
                     true);
}

// The sum, in reais, of the tax stored where the blocks read the tax they add up: while no amount
// is stored below zero, no writing adds up more. Each row's amounts go in one cast: the engine's
// decimal sum of a large declaration could pass what it holds.
QString ConsultaTetoImposto() {
  const auto soma = [](const char* tabela, const QString& prefixo, int meses) {
    QStringList colunas;
    for (int m = 0; m < meses; ++m) colunas << (meses == 1 ? prefixo : ColunaMes(prefixo, m));
    return QStringLiteral("COALESCE((SELECT SUM(CAST(%1 AS DOUBLE PRECISION)) FROM %2), 0)")
        .arg(colunas.join(u'+'), QLatin1String(tabela));
  };
  return QStringLiteral("SELECT %1 + %2 + %3 + %4 FROM RDB$DATABASE")
      .arg(soma("TOLV_ITENS", QStringLiteral("VL_RETIDO"), 13), soma("JUDICIAIS", QStringLiteral("VL_RETIDO"), 13),
           soma("RRA_ITEM", QStringLiteral("VL_RETIDO"), 12),
           soma("TB_VALOR_REMESSA", QStringLiteral("TVRE_VL_IRRF"), 1));
}

// Takes the records of a writing that only adds them up.
class DestinoNulo : public IDestinoBytes {
 public:
  bool Grava(const char*, qint64) override { return true; }
  bool Conclui() override { return true; }
  QString Erro() const override { return {}; }
};

}  // namespace

TfoGravacao::TfoGravacao(const QString& bancoDeclaracao) : m_banco(bancoDeclaracao) {}

TfoGravacao::~TfoGravacao() { Desconecta(); }

void TfoGravacao::Conecta() {
  if (m_transacao) return;
  m_conexao = std::make_unique<bd::Conexao>(m_banco);
  m_conexao->conecta();
  // One snapshot for the whole file: every block sees the same declaration.
  m_transacao = std::make_unique<bd::Transacao>(
      *m_conexao, bd::OpcoesTransacao::retratoLeitura());
}

void TfoGravacao::Desconecta() noexcept {
  try {
    m_transacao.reset();
    if (m_conexao) m_conexao->desconecta();
  } catch (const bd::ErroBanco& e) {
    // The writing only read; a failed detach loses nothing and the next writing connects anew.
    qWarning("Falha ao desconectar o gravador: %s", e.what());
  }
  m_conexao.reset();
}

int64_t TfoGravacao::ContaItens() {
  Conecta();
  int64_t total = 0;
  for (const char* sql : {"select count(tolv_item_dk) as qtde from tolv_itens", "select count(trem_id) as qtde from tb_remessa",
                          "select count(TPD_ID) as qtde from tb_ps_dependente",
                          "select count(RRA_ITEM_ID) as qtde from rra_item"}) {
    bd::Consulta q(*m_transacao, QString::fromLatin1(sql));
    q.abre();
    total += q.campo(QStringLiteral("qtde")).inteiro64();
  }
  return total;
}

void TfoGravacao::DefineMaximoProgresso(int64_t maximo) {
  m_maximo = maximo;
  m_intervalo = maximo / 100 + 1;
}

bool TfoGravacao::Cancelado() {
  if (!m_cancelada && m_ganchos.Cancelado && m_ganchos.Cancelado()) m_cancelada = true;
  return m_cancelada;
}

void TfoGravacao::Avanca() {
  ++m_posicao;
  // The window repaints at most every 100 ms, however fast the items go.
  if (!m_ganchos.Progresso || m_relogio.elapsed() < kPausaProgressoMs) return;
  m_relogio.restart();
  m_ganchos.Progresso(m_posicao, m_maximo);
}

void TfoGravacao::LeCabecalho() {
  m_cabecalho = LinhaTolvs::LeDeclaracao(*m_transacao);
  if (!m_cabecalho) {
    m_estado.Indicadores = IndicadoresSecoes{};
    return;
  }
  using L = LinhaTolvs;
  const L& c = *m_cabecalho;
  m_estado.Indicadores =
      IndicadoresSecoes::DasColunas(int(c.Inteiro(L::kInAdmFc)), int(c.Inteiro(L::kInAdvogado)), int(c.Inteiro(L::kInPlanoSaude)),
                                    c.Nulo(L::kInRemessa) ? QStringLiteral("N") : c.Texto(L::kInRemessa));
}

QString TfoGravacao::TextoFalha(const QString& classe, const QString& mensagem) {
  // What could not be done comes first, in the user's words; the failure's own text is its detail.
  return QStringLiteral("Não foi possível gravar a declaração.\nException class name = ") + classe +
         QStringLiteral("\nException message = ") + mensagem +
         QStringLiteral("\n\nEntre em contato com o Brenvald \ne informe a mensagem acima.");
}

ResultadoGravacao TfoGravacao::GravaDeclaracao(QString& nomeArquivo, bool copiaTexto) {
  using Situacao = ResultadoGravacao::Situacao;
  m_cancelada = false;
  m_posicao = 0;
  m_relogio.start();
  nomeArquivo = ArquivoDeclaracao::TrocaExtensao(nomeArquivo, QStringLiteral("DEC"));
  m_nomeArquivo = nomeArquivo;

  if (QFileInfo::exists(nomeArquivo)) {
    const QString pergunta = QStringLiteral("Esta declaração já foi gravada, deseja sobrescrevê-la?");
    // Nobody to ask: the file stays.
    if (!m_ganchos.ConfirmaSobrescrita || !m_ganchos.ConfirmaSobrescrita(pergunta))
      return ResultadoGravacao::De(Situacao::Cancelada);
  }

  Provisorio declaracao(nomeArquivo);
  if (!declaracao.Cria()) return ResultadoGravacao::De(Situacao::NaoCriada);
  const QString nomeTexto = ArquivoDeclaracao::TrocaExtensao(nomeArquivo, QStringLiteral("TXT"));
  Provisorio texto(nomeTexto);

  ResultadoGravacao resultado;
  try {
    Conecta();
    m_estado.ZeraContadores();
    std::unique_ptr<IDestinoBytes> destino = m_ganchos.Destino ? m_ganchos.Destino(declaracao.Arquivo())
                                                               : std::make_unique<DestinoArquivo>(declaracao.Arquivo());
    SaidaDeclaracao saida(*destino);
    TCompositorRegistros compositor(saida, m_estado);
    ContextoGravacao contexto(saida, compositor, m_estado, *m_transacao, [this] { return Cancelado(); },
                              [this] { Avanca(); });
    // Every section is held against its indicator before the first record: a refusal costs no
    // writing.
    const auto blocos = BlocosDoArquivo();
    LeCabecalho();
    for (const auto& bloco : blocos) bloco->Confere(contexto);
    ConfereImpostoTotal();
    if (!Cancelado()) GeraCabecalho(contexto);
    if (!Cancelado()) GeraRespo(contexto);
    for (const auto& bloco : blocos)
      if (!Cancelado()) bloco->Gera(contexto);
    if (!Cancelado()) {
      FinalizaProcesso(contexto);
      if (!declaracao.Fecha()) throw ErroGravacao::DoArquivo(declaracao.Erro());
      // The text copy holds the records alone; a copy that fails is not reported, and never put in
      // place half-made: the earlier one stays.
      const bool textoPronto =
          copiaTexto && texto.Cria() && texto.CopiaDe(declaracao.Caminho()) && texto.Fecha();
      if (copiaTexto && !textoPronto)
        qWarning("Cópia em texto não gravada: %s: %s", qPrintable(nomeTexto), qPrintable(texto.Erro()));
      MontaEnvelope(declaracao.Caminho());
      // Told written only once the file and its text copy are on the disk under their names.
      if (!declaracao.Coloca()) throw ErroGravacao::DoArquivo(declaracao.Erro());
      if (textoPronto && !texto.Coloca())
        qWarning("Cópia em texto não gravada: %s: %s", qPrintable(nomeTexto), qPrintable(texto.Erro()));
    }
    if (m_ganchos.Progresso) m_ganchos.Progresso(m_maximo, m_maximo);
  } catch (const ErroGravacao& e) {
    resultado = ResultadoGravacao::DeFalha(e.esperado() ? e.mensagem() : TextoFalha(e.classe(), e.mensagem()));
  } catch (const bd::ErroBanco& e) {
    resultado = ResultadoGravacao::DeFalha(TextoFalha(QStringLiteral("ErroBanco"), e.mensagem()));
  } catch (const ErroIntegridade& e) {
    resultado = ResultadoGravacao::DeFalha(TextoFalha(QStringLiteral("ErroIntegridade"), e.mensagem()));
  } catch (const std::exception& e) {
    resultado = ResultadoGravacao::DeFalha(TextoFalha(QStringLiteral("std::exception"), QString::fromUtf8(e.what())));
  }
  Desconecta();
  if (!resultado.Falhou() && m_cancelada) return ResultadoGravacao::De(Situacao::Cancelada);
  return resultado;
}

void TfoGravacao::ConfereImpostoTotal() {
  // What is stored settles it at once for any real declaration, with a margin far beyond the
  // rounding of each amount to the cent and of the engine's sum. Should a stored amount below zero
  // ever slip through, the total is still held to what was written, at the end.
  bd::Consulta teto(*m_transacao, ConsultaTetoImposto());
  teto.abre();
  if (teto.campo(1).real() * 100 <= double(kMaiorImposto) * (1 - 1e-6)) return;
  // Near the limit only the sum of what the blocks write is exact: they write it all once,
  // into nothing, to learn it.
  EstadoGravacao estado = m_estado;
  estado.ZeraContadores();
  DestinoNulo nulo;
  SaidaDeclaracao saida(nulo);
  TCompositorRegistros compositor(saida, estado);
  ContextoGravacao contexto(saida, compositor, estado, *m_transacao, [this] { return Cancelado(); }, [] {});
  for (const auto& bloco : BlocosDoArquivo())
    if (!Cancelado()) bloco->Gera(contexto);
  if (Cancelado()) return;
  ConfereImposto(__int128(estado.TotalIrrf) + estado.TotalRemessaIrrf + estado.TotalIrrfSuspenso + estado.TotalRraIrrf);
}

void TfoGravacao::GeraCabecalho(ContextoGravacao& contexto) {
  EstadoGravacao& e = m_estado;
  e.ReciboArmazenado = e.NumeroRecibo.left(10);
  e.TipoDeclaracao = e.TipoDeclaracao == u"O" ? QStringLiteral("N") : QStringLiteral("S");
  LinhaRegistro r;
  r.Inicia("TOLV");
  r.Ascii(QByteArray::number(e.AnoReferencia));
  r.Ascii(QByteArray::number(e.AnoCalendario));
  r.Ascii(e.TipoDeclaracao.toLatin1());
  if (e.TipoDeclaracao == u"S") {
    e.NumeroRecibo = e.ReciboArmazenado + TNumeroRecibo::CalculaDVRecibo(e.ReciboArmazenado);
    r.Texto("Número_do_recibo", e.NumeroRecibo);
  } else {
    r.Vazio();
  }
  r.Ascii("F8UCL6S");
  contexto.Saida().Grava(r.Bytes());
}

void TfoGravacao::GeraRespo(ContextoGravacao& contexto) {
  if (!m_cabecalho)
    throw ErroGravacao(QStringLiteral("ErroBanco"), QStringLiteral("O banco da declaração não tem o registro do declarante."));
  using L = LinhaTolvs;
  const L& c = *m_cabecalho;
  auto texto = [&c](L::Coluna coluna) { return c.Texto(coluna); };
  auto numero = [&c](L::Coluna coluna) { return c.Inteiro(coluna); };

  EstadoGravacao& e = m_estado;
  e.NomeDeclarante = texto(L::kNmNmEmpr);
  e.NiDeclarante = texto(L::kNrPfPj);
  e.Natureza = texto(L::kInNatureza);
  e.DataEvento = c.Data(L::kDataEvento);
  e.TipoEvento = int(numero(L::kTipoEvento));
  e.Encerra = texto(L::kInEncerra);
  // Read with the header, so that the envelope has them whatever the annex blocks write.
  e.InAdmFc = numero(L::kInAdmFc) == 1;
  e.InCopa = numero(L::kInCopa) == 1;
  const bool pessoa = e.PessoaFisica();
  e.CpfResponsavel = pessoa ? texto(L::kRespPf) : texto(L::kRespNoCnpj);

  // The contact data as stored, each in its own field even when empty, upper-cased with the line.
  LinhaRegistro r;
  r.Inicia("RESPO");
  r.Texto("CPF", GeraCPF(texto(L::kRespPf)));
  r.Texto("Nome", NormalizaTextoArquivo(texto(L::kNmResp), true));
  r.Texto("DDD", texto(L::kEdDdd));
  r.Texto("Telefone", texto(L::kEdTelefone));
  r.Texto("Ramal", texto(L::kEdRamal));
  r.Texto("Fax", texto(L::kEdFax));
  r.Texto("E-mail", texto(L::kEdEmail));
  r.Maiusculas();
  contexto.Saida().Grava(r.Bytes());

  const bool especial = e.Encerra == u"1";
  const QByteArray data = DataVazia(e.DataEvento) ? QByteArray() : e.DataEvento.toString(QStringLiteral("yyyyMMdd")).toLatin1();
  if (pessoa) {
    r.Inicia("DECPF");
    r.Texto("CPF", GeraCPF(e.NiDeclarante));
    r.Texto("Nome", NormalizaTextoArquivo(e.NomeDeclarante, true));
    r.Texto("Indicador_de_declarante_de_rendimentos_pagos_a_não_residentes_ou_domiciliados_no_exterior",
            texto(L::kInRemessa));
    r.Ascii(SimNao(texto(L::kInServicoNotarial) != u"0"));
    r.Ascii(SimNao(texto(L::kInPlanoSaude) != u"0"));
    r.Ascii(SimNao(especial));
    r.Ascii(especial ? data : QByteArray());
    r.Ascii(especial ? QByteArray::number(e.TipoEvento) : QByteArray());
  } else {
    r.Inicia("DECPJ");
    r.Texto("CNPJ", GeraCNPJ(e.NiDeclarante));
    r.Texto("Nome_Empresarial", NormalizaTextoArquivo(e.NomeDeclarante, false));
    r.Texto("Natureza_do_Declarante", NormalizaTextoArquivo(e.Natureza, false));
    r.Texto("CPF_responsável_perante_o_CNPJ", GeraCPF(NormalizaTextoArquivo(e.CpfResponsavel, false)));
    r.Texto("Indicador_de_sócio_ostensivo_responsável_por_sociedade_de_conta_participação", texto(L::kInOstensivo));
    r.Ascii(SimNao(numero(L::kInAdvogado) != 0));
    r.Ascii(SimNao(numero(L::kInAdmFc) != 0));
    r.Texto("Indicador_de_declarante_de_rendimentos_pagos_a_não_residentes_ou_domiciliados_no_exterior",
            texto(L::kInRemessa));
    r.Ascii(SimNao(numero(L::kInPlanoSaude) != 0));
    r.Ascii(SimNao(numero(L::kInCopa) != 0));
    r.Ascii(SimNao(!e.Encerra.isEmpty() && e.Encerra != u"0"));
    r.Ascii(data);
  }
  contexto.Saida().Grava(r.Bytes());
}

void TfoGravacao::FinalizaProcesso(ContextoGravacao& contexto) {
  contexto.Saida().Grava(QByteArrayLiteral("FIMTOLV|"));
  contexto.Saida().Descarrega();
}

QByteArray TfoGravacao::AreaReservada() {
  const EstadoGravacao& e = m_estado;
  QByteArray a;
  a.reserve(250);
  a += '0';
  // The same CPF the responsible person's record carries: a base that lost its leading zeros
  // would otherwise lose its check digits and shift every position after it.
  a += Fixo(GeraCPF(e.CpfResponsavel.trimmed()), 11);
  a += e.InAdmFc ? '1' : '0';
  a += Fixo(e.Natureza, 1);
  a += Fixo(e.ReciboArmazenado, 10);
  a += '1';
  a += e.Encerra == u"1" ? '2' : '1';
  // Held before the first record already; held again to what was written.
  const __int128 imposto = __int128(e.TotalIrrf) + e.TotalRemessaIrrf + e.TotalIrrfSuspenso + e.TotalRraIrrf;
  ConfereImposto(imposto);
  a += QByteArray::number(qlonglong(imposto)).rightJustified(kDigitosImposto, '0');
  a += DataVazia(e.DataEvento) ? QByteArray(8, ' ') : e.DataEvento.toString(QStringLiteral("ddMMyyyy")).toLatin1();
  a += e.TipoEvento > 0 ? Fixo(QString::number(e.TipoEvento), 1) : QByteArrayLiteral("0");

  QByteArray fundos;
  if (e.InAdmFc) {
    bd::Consulta q(*m_transacao, QStringLiteral("select first 15 nr_pf_pj from fontes where fonte_dk > 1 and in_tipo = 0 "
                                                "order by nr_pf_pj"));
    for (q.abre(); !q.eof(); q.proximo()) fundos += Fixo(q.campo(1).texto().left(8), 8);
  }
  a += fundos.leftJustified(120, ' ', true);

  QByteArray operadoras;
  bd::Consulta q(*m_transacao, QStringLiteral("select first 5 tb_ps_operadora.tpo_nr_pf_pj from tb_ps_operadora "
                                              "order by tpo_nr_pf_pj"));
  for (q.abre(); !q.eof(); q.proximo()) operadoras += Fixo(q.campo(1).texto().left(12), 12);
  a += operadoras.leftJustified(60, ' ', true);

  a += e.InCopa ? '1' : '0';
  a += "  ";
  a += QByteArray::number(e.AnoReferencia);
  a += QByteArray::number(e.QtdBeneficiariosPF + e.QtdBeneficiariosPJ).rightJustified(9, '0', true);
  a += "    ";
  return a;
}

void TfoGravacao::MontaEnvelope(const QString& caminho) {
  // Any refusal of the envelope is a failed writing: a file without its envelope is never
  // offered as written.
  auto verifica = [](int codigo) {
    if (codigo == EnvelopeTolv::kOk) return;
    QString texto = EnvelopeTolv::MensagemErro(codigo);
    if (texto.isEmpty()) texto = QStringLiteral("código %1").arg(codigo);
    throw ErroGravacao(QStringLiteral("EEnvelope"),
                       QStringLiteral("O envelope de transmissão da declaração não pôde ser gravado: %1.").arg(texto), true);
  };
  const EstadoGravacao& e = m_estado;
  EnvelopeTolv envelope;
  verifica(envelope.Abrir(1, caminho));
  verifica(envelope.Limpar());
  verifica(envelope.SetValor(QStringLiteral("retificadora"), e.TipoDeclaracao == u"S" ? QStringLiteral("1") : QStringLiteral("0")));
  verifica(envelope.SetValor(QStringLiteral("sistema"), QStringLiteral("TOLV")));
  verifica(envelope.SetValor(QStringLiteral("formulario"), QStringLiteral("2480")));
  verifica(envelope.SetValor(QStringLiteral("exercicio_zuq"), QString::number(e.AnoReferencia)));
  verifica(envelope.SetValor(QStringLiteral("exercicio_arquivo"), QString::number(e.AnoCalendario)));
  verifica(envelope.SetValor(QStringLiteral("versao_zuq"), QStringLiteral("140")));
  verifica(envelope.SetValor(QStringLiteral("certificavel"), QStringLiteral("1")));
  verifica(envelope.SetValor(QStringLiteral("uf"), e.Uf));
  verifica(envelope.SetValor(QStringLiteral("competencia_periodo"), QStringLiteral("0")));
  verifica(envelope.SetValor(QStringLiteral("competencia_ano"), QStringLiteral("0")));
  verifica(envelope.SetValor(QStringLiteral("nome"), e.NomeDeclarante));
  const bool pessoa = e.PessoaFisica();
  verifica(envelope.SetValor(QStringLiteral("ni_tipo"), pessoa ? QStringLiteral("cpf") : QStringLiteral("cnpj")));
  verifica(envelope.SetValor(QStringLiteral("nome_label"), pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial")));
  verifica(envelope.SetValor(QStringLiteral("ni"), e.NiDeclarante + (pessoa ? TCpf::CalculaDVCpf(e.NiDeclarante)
                                                                            : TCnpj::CalculaDVCnpj(e.NiDeclarante))));
  verifica(envelope.SetValorB64(QStringLiteral("area_reservada"), AreaReservada()));
  // Digest and control value in one reading of the records, before the envelope is appended.
  const DigestosArquivo digestos = CalculaDigestosArquivo(caminho);
  verifica(envelope.SetValorB64(QStringLiteral("hash_arquivo"), digestos.md5));
  verifica(envelope.SetValor(QStringLiteral("controle_bvd"), TextoCrc(digestos.crc)));
  verifica(envelope.SalvarEnvelope());
}
