/*
 * Runs a field's registered validation rules in registration order. For each rule that fails, it
 * writes a finding line through the data file and adds it to the warning or error count. Rules are
 * resolved by name when they are registered. SetCategoria may be called once, and a warning
 * category turns every finding into a warning.
 */
#include "validador/TPrimitivo.h"

#include <stdexcept>

#include "validador/TArquivoDados.h"

namespace {

QString TextoErro(const char* inicio, const QString& nome) {
  return QString::fromUtf8(inicio) + nome;
}

}  // namespace

void TPrimitivo::RegistraRegra(const QString& nome) {
  RegraResolvida regra = Resolve(nome);
  if (regra.validador < 0 || TListaValidadores::MensagemOriginal(regra.validador).isEmpty())
    throw std::logic_error(TextoErro("Validador ", nome + QStringLiteral(" sem descrição")).toStdString());
  m_regras.push_back(std::move(regra));
}

void TPrimitivo::SetCategoria(uint8_t categoria) {
  if (m_categoriaDefinida) throw std::logic_error("Já setada a categoria para o validador");
  m_categoria = categoria;
  m_categoriaDefinida = true;
}

void TPrimitivo::FixaValorLog() {
  if (!m_valorLogDoValor) return;
  // Keeps at most kLarguraValor characters, and does so only while the log value still follows the
  // field value.
  m_valorLog = m_valor.left(kLarguraValor);
  m_valorLogDoValor = false;
}

void TPrimitivo::ContaAchado(int validador) {
  auto& contagem = m_dados->Contagem;
  if (m_categoria == kCategoriaAviso || m_dados->Catalogo().Validador(validador).severidade == TRegraNegocio::kAviso)
    ++contagem.Avisos;
  else
    ++contagem.Erros;
}

void TPrimitivo::ExecutaRegras(size_t inicio) {
  if (m_regras.empty() || m_regras.back().nome.isEmpty())
    throw std::logic_error(m_regras.empty() ? "Falta Registrar Validador: nenhum"
                                            : "Problema no tamanho de lista validadores");
  bool valido = true;
  // No rule registers another while the list runs: its end is read once.
  for (const RegraResolvida *regra = m_regras.data() + inicio, *fim = m_regras.data() + m_regras.size(); regra < fim;
       ++regra) {
    if (regra->sempreVale) continue;
    m_regraAtual = regra;
    // A passing rule, or any failure while m_regrasDisponiveis is false, moves on to the next rule
    // with nothing logged or counted.
    if ((regra->funcao ? regra->funcao(*this) : Executa(*regra)) || !m_regrasDisponiveis) continue;
    RegistraAchado(regra->validador);
    if (m_categoria == kCategoriaAviso) {
      ++m_dados->Contagem.Avisos;
      valido = false;
      break;
    }
    // A failing warning rule is logged and counted but does not stop the list and leaves the field
    // valid; a failing error rule stops the list.
    if (m_dados->Catalogo().Validador(regra->validador).severidade == TRegraNegocio::kAviso) {
      ++m_dados->Contagem.Avisos;
      continue;
    }
    ++m_dados->Contagem.Erros;
    valido = false;
    break;
  }
  m_regraAtual = nullptr;
  m_valido = valido;
}

bool TPrimitivo::ExecutaRegra(const RegraResolvida& regra) {
  const bool resultado = Executa(regra);
  m_regraAtual = nullptr;
  if (resultado) return true;
  m_valido = false;
  // A rule without a catalogue ordinal marks the field invalid but writes and counts nothing.
  if (regra.validador < 0) return false;
  RegistraAchado(regra.validador);
  ContaAchado(regra.validador);
  return false;
}

bool TPrimitivo::ExecutaRegra(const QString& nome) { return ExecutaRegra(Resolve(nome)); }

QString TPrimitivo::LinhaAchado(int validador) {
  TListaValidadores& catalogo = m_dados->Catalogo();
  const TRegraNegocio& entrada = catalogo.Validador(validador);
  const QString mensagem = TListaValidadores::FormataMensagem(entrada.mensagem, m_argumentos);
  const int64_t numero = m_dados->LinhaAtual();
  // Numbers below ten get a leading zero: 7 becomes "07", while 12 stays "12".
  const QString linha = numero <= 9 ? u'0' + QString::number(numero) : QString::number(numero);
  if (m_textoRegistro.size() < kLarguraRegistro) m_textoRegistro = m_textoRegistro.leftJustified(kLarguraRegistro);
  // The leading space of " Erro: " makes it seven characters, as long as "Aviso: ", so the
  // messages line up.
  const bool aviso = m_categoria == kCategoriaAviso || entrada.severidade == TRegraNegocio::kAviso;
  QString valor = GetValorLog();
  if (valor.isEmpty()) valor = QStringLiteral("XXXXX");
  return QStringLiteral("Linha: ") + linha + u' ' + m_textoRegistro + u' ' + m_textoCampo + u' ' +
         QStringLiteral("Valor: ") + valor + QStringLiteral("     ") +
         (aviso ? QStringLiteral("Aviso: ") : QStringLiteral(" Erro: ")) + mensagem;
}

void TPrimitivo::RegistraAchado(int validador) {
  const QString linha = LinhaAchado(validador);
  // The logged value is cleared after each finding so that it does not carry over to the next one.
  m_valorLog.clear();
  m_valorLogDoValor = false;
  m_dados->GravaAchado(linha);
}
